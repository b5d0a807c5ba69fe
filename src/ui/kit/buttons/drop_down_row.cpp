/*
 * Lays out and paints one row from left to right: picture, text, trailing icon. The setters store
 * their value and request a repaint, and those that can change the preferred width also call
 * updateGeometry. sizeHint and paintEvent add up the same metrics separately, so a change to the
 * layout must be made in both.
 */
#include "ui/kit/buttons/drop_down_row.h"

#include <QPainter>

DropDownRow::DropDownRow(QWidget* parent) : QAbstractButton(parent) {
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  setCursor(Qt::PointingHandCursor);
}

void DropDownRow::setMetrics(const DropDownRowMetrics& metrics) {
  if (metrics == metrics_) {
    return;
  }
  metrics_ = metrics;
  setFixedHeight(metrics_.height);
  updateGeometry();
  update();
}

void DropDownRow::setLeading(const QPixmap& picture) {
  leading_ = picture;
  updateGeometry();
  update();
}

// Needs no updateGeometry: sizeHint counts the icon's place even without a glyph, so the preferred
// width stays the same.
void DropDownRow::setTrailing(std::optional<char32_t> glyph, const QColor& color) {
  trailing_ = glyph;
  trailingColor_ = color;
  update();
}

QSize DropDownRow::sizeHint() const {
  const QFontMetrics text(metrics_.style.font());
  const int leading = leading_.isNull()
                          ? 0
                          : static_cast<int>(leading_.deviceIndependentSize().width()) + metrics_.leadingGap;
  // With the default metrics, no picture and a text 100 wide this gives 2 * 16 + 0 + 100 + 12 + 18
  // = 162.
  const int width = 2 * metrics_.sidePadding + leading + text.horizontalAdvance(this->text()) +
                    metrics_.trailingGap + metrics_.trailingSize;
  return {width, metrics_.height};
}

void DropDownRow::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  QRectF content = QRectF(rect()).adjusted(metrics_.sidePadding, 0, -metrics_.sidePadding, 0);
  if (!leading_.isNull()) {
    const QSizeF size = leading_.deviceIndependentSize();
    painter.drawPixmap(QPointF(content.left(), content.center().y() - size.height() / 2), leading_);
    content.setLeft(content.left() + size.width() + metrics_.leadingGap);
  }
  // The icon's place is kept whether it is shown or not, so texts line up across the rows.
  const QRectF icon(content.right() - metrics_.trailingSize,
                    content.center().y() - metrics_.trailingSize / 2.0, metrics_.trailingSize,
                    metrics_.trailingSize);
  content.setRight(icon.left() - metrics_.trailingGap);
  if (trailing_ && metrics_.icons) {
    metrics_.icons->paint(painter, icon, *trailing_, metrics_.trailingSize, trailingColor_);
  }
  painter.setFont(metrics_.style.font());
  painter.setPen(metrics_.textColor);
  // By now content has lost the picture on its left and the icon's place on its right, so a long
  // text ends in an ellipsis before the icon.
  const QString shown =
      painter.fontMetrics().elidedText(text(), Qt::ElideRight, static_cast<int>(content.width()));
  painter.drawText(content, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine, shown);
}
