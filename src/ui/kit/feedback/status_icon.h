#pragma once

#include "ui/theming/look.h"

#include <QColor>
#include <QWidget>

#include <optional>

// The big glyph of a status or error page, bare or centred on a filled circle.
class StatusIcon : public QWidget {
  Q_OBJECT
public:
  StatusIcon(char32_t glyph, QColor color, std::optional<QColor> circle, QWidget* parent = nullptr);

  // The circle's diameter is the widget's side when there is a circle, else the glyph's size is.
  void setSizes(int glyphSize, int circleDiameter, std::shared_ptr<const IconFont> icons);

  char32_t glyph() const { return glyph_; }
  const QColor& color() const { return color_; }
  const std::optional<QColor>& circle() const { return circle_; }
  int glyphSize() const { return glyphSize_; }

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  char32_t glyph_;
  QColor color_;
  std::optional<QColor> circle_;
  int glyphSize_ = 0;
  std::shared_ptr<const IconFont> icons_;
};
