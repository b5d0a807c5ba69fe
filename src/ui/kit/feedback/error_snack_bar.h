#pragma once

#include "ui/theming/screen_class.h"

#include <QString>
#include <QWidget>

#include <optional>

class QLabel;

// The notification card: framed, a light card with a red bar for an error; otherwise a dark card
// for a confirmation. Texts are plain text.
class ErrorSnackBar : public QWidget {
  Q_OBJECT
public:
  ErrorSnackBar(const QString& title, const std::optional<QString>& line, bool framed,
                std::optional<ScreenClass> screen, QWidget* parent = nullptr);

  bool isFramed() const { return framed_; }
  QLabel* title() const { return title_; }
  QLabel* line() const { return line_; }

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  bool framed_;
  QLabel* title_;
  QLabel* line_ = nullptr;
};
