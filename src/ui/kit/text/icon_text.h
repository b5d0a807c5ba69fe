#pragma once

#include "ui/theming/look.h"
#include "ui/theming/text_style.h"

#include <QColor>
#include <QWidget>

class QLabel;

// A line of text led by an icon: the icon centred in a square of 1.25 times its size with a gap after
// it, the square standing on the first line of the text, which wraps.
class IconText : public QWidget {
  Q_OBJECT
public:
  explicit IconText(char32_t icon, QWidget* parent = nullptr);

  void setText(const QString& text);
  QString text() const;
  void setStyle(const TextStyle& style, const QColor& textColor, const QColor& iconColor, int iconSize,
                int gap, std::shared_ptr<const IconFont> icons);

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  char32_t icon_;
  QColor iconColor_;
  int iconSize_ = 0;
  std::shared_ptr<const IconFont> icons_;
  QWidget* iconBox_;
  QLabel* label_;
};
