/*
 * Lays out an empty box and a wrapping label side by side, centred between two stretches, and
 * paints the icon over the box. setStyle sizes the box and shifts the label so that paintEvent can
 * stand the icon square on the bottom of the first line. Nothing is painted until setStyle has
 * given an icon font and a positive size.
 */
#include "ui/kit/text/icon_text.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

#include <cmath>

IconText::IconText(char32_t icon, QWidget* parent)
    : QWidget(parent), icon_(icon), iconBox_(new QWidget(this)), label_(new QLabel(this)) {
  label_->setTextFormat(Qt::PlainText);
  label_->setWordWrap(true);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);
  row->addStretch(1);
  row->addWidget(iconBox_, 0, Qt::AlignTop);
  row->addWidget(label_);
  row->addStretch(1);
}

void IconText::setText(const QString& text) {
  label_->setText(text);
}

QString IconText::text() const {
  return label_->text();
}

void IconText::setStyle(const TextStyle& style, const QColor& textColor, const QColor& iconColor,
                        int iconSize, int gap, std::shared_ptr<const IconFont> icons) {
  iconColor_ = iconColor;
  iconSize_ = iconSize;
  icons_ = std::move(icons);
  label_->setFont(style.font());
  QPalette colors = label_->palette();
  colors.setColor(QPalette::WindowText, textColor);
  label_->setPalette(colors);
  // The square's bottom stands where the first line's glyphs end below the baseline.
  const QFontMetrics metrics(style.font());
  const int side = static_cast<int>(std::lround(1.25 * iconSize));
  const int lineBottom = metrics.ascent() + metrics.descent();
  // The taller of square and line sets the height. With a square of 30 and a line of 24 the box is
  // 30 high and the label moves down 6; with a line of 34 the box is 34 high and the label stays.
  iconBox_->setFixedSize(side + gap, std::max(side, lineBottom));
  label_->setContentsMargins(0, std::max(0, side - lineBottom), 0, 0);
  update();
}

void IconText::paintEvent(QPaintEvent*) {
  if (!icons_ || iconSize_ <= 0) {
    return;
  }
  const int side = static_cast<int>(std::lround(1.25 * iconSize_));
  const QRect box = iconBox_->geometry();
  QPainter painter(this);
  // QRect::bottom() is the last row inside the box, so 1 is added to reach its lower edge before
  // going up by the side.
  icons_->paint(painter, QRectF(box.left(), box.bottom() + 1 - side, side, side), icon_, iconSize_,
                iconColor_);
}
