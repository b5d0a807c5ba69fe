#pragma once

#include <QWidget>

class QLabel;

// A plain white page with one short text in its middle: the product name while the terminal starts,
// or why it could not start.
class StartUpNotice : public QWidget {
  Q_OBJECT
public:
  explicit StartUpNotice(const QString& text, QWidget* parent = nullptr);

  QString text() const;
  void setText(const QString& text);

private:
  QLabel* label_;
};
