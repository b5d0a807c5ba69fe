/*
 * Places a radio, an arrow and a camera along one line and scales them together to fit whatever
 * box the card is given. contentSize gives the unscaled size, arrange derives the scale and the
 * rectangles from it, and paintEvent draws the arrow and camera into those stored rectangles while
 * the radio is a child widget. Changes of look, selection or size all run through arrange. A click
 * only emits positionChosen; the card changes once its owner calls setSelectedPosition.
 */
#include "ui/kit/settings/scanner_settings_radio.h"

#include "ui/kit/inputs/raw_radio.h"
#include "ui/kit/media/qr_code_arrow.h"
#include "ui/theming/app_color_theme.h"
#include "ui/theming/icon_glyphs.h"

#include <QPainter>
#include <QStyle>

#include <algorithm>

namespace {

const ScreenClassChoice<int> kRadioBox{.fallback = 56, .mobile = 36, .terminal = 112};
const ScreenClassChoice<int> kRadioGap{.fallback = 24, .mobile = 12, .terminal = 48};
const ScreenClassChoice<int> kArrowSize{.fallback = 40, .mobile = 30, .terminal = 80};
const int kCameraGap = 12;

} // namespace

ScannerSettingsRadio::ScannerSettingsRadio(DisplayScannerPosition position, const Look& look, QWidget* parent)
    : QAbstractButton(parent), position_(position), radio_(new RawRadio(look, this)) {
  radio_->setLarge(true);
  // Presses on the radio fall through to the card, so the whole card acts as one button and the
  // radio does not take clicks for itself.
  radio_->setAttribute(Qt::WA_TransparentForMouseEvents);
  // Its box comes from the page, whatever the content would like: a chosen card must not grow its row.
  setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
  setCursor(Qt::PointingHandCursor);
  connect(this, &QAbstractButton::clicked, this,
          [this] { Q_EMIT positionChosen(isChosen() ? DisplayScannerPosition::none : position_); });
  setLook(look);
}

void ScannerSettingsRadio::setLook(const Look& look) {
  look_ = look;
  radio_->setLook(look);
  updateGeometry();
  arrange();
}

void ScannerSettingsRadio::setSelectedPosition(std::optional<DisplayScannerPosition> selected) {
  selected_ = selected;
  // An empty selection compares unequal to any position, so passing nullopt leaves the card
  // unchosen.
  radio_->setSelected(isChosen());
  updateGeometry();
  arrange();
}

QSize ScannerSettingsRadio::contentSize() const {
  const int box = kRadioBox.choose(look_.screen);
  if (!isChosen()) {
    return {box, box};
  }
  // A chosen card with the fallback sizes is 56 + 24 + 40 + 12 + 56 = 188 long and 56 across; an
  // unchosen one is a single 56 by 56 box.
  const int along = box + kRadioGap.choose(look_.screen) + kArrowSize.choose(look_.screen) + kCameraGap + box;
  return arrowPlacementFor(position_).horizontal ? QSize(along, box) : QSize(box, along);
}

QSize ScannerSettingsRadio::sizeHint() const {
  return contentSize();
}

void ScannerSettingsRadio::resizeEvent(QResizeEvent* event) {
  QAbstractButton::resizeEvent(event);
  arrange();
}

void ScannerSettingsRadio::arrange() {
  const ArrowPlacement placement = arrowPlacementFor(position_);
  const QSize natural = contentSize();
  // The tighter side decides. A chosen horizontal card of 188 by 56 in a box 94 wide and 56 high
  // gets min(0.5, 1.0) = 0.5, and in a box of 400 by 100 it stays at 1.
  scale_ =
      std::clamp(std::min(double(width()) / natural.width(), double(height()) / natural.height()), 0.0, 1.0);
  const QRect content = QStyle::alignedRect(layoutDirection(), placement.alignment,
                                            (QSizeF(natural) * scale_).toSize(), rect());
  const double box = kRadioBox.choose(look_.screen) * scale_;
  const double arrow = kArrowSize.choose(look_.screen) * scale_;
  // Along the card's direction: radio, gap, arrow, gap, camera; the other way round where the
  // camera's edge is at the end, so that the radio stays at the screen's edge.
  const double steps[] = {box, kRadioGap.choose(look_.screen) * scale_, arrow, kCameraGap * scale_, box};
  QList<QRect> boxes;
  double offset = 0;
  for (double step : steps) {
    // The offset is summed in doubles and each part is rounded from it separately, so rounding
    // errors do not add up along the card.
    const QRectF part = placement.horizontal ? QRectF(content.left() + offset, content.top(), step, box)
                                             : QRectF(content.left(), content.top() + offset, box, step);
    boxes.append(part.toRect());
    offset += step;
  }
  if (!placement.arrowFirst) {
    // Mirrored along the direction: the camera leads and the radio ends the card.
    for (QRect& part : boxes) {
      // The list keeps its order, so index 0 is still the radio, 2 the arrow and 4 the camera;
      // only their places swap. With content from 0 to 187, the radio at 0..55 moves to 0 + 187 -
      // 55 = 132 and the camera at 132..187 moves to 0. On an unchosen card the content is one box
      // long, so the radio mirrors onto itself.
      const QPoint mirrored = placement.horizontal
                                  ? QPoint(content.left() + content.right() - part.right(), part.top())
                                  : QPoint(part.left(), content.top() + content.bottom() - part.bottom());
      part.moveTopLeft(mirrored);
    }
  }
  radio_->setScale(scale_);
  radio_->setGeometry(QStyle::alignedRect(layoutDirection(), Qt::AlignCenter, radio_->size(), boxes[0]));
  arrowRect_ = isChosen() ? boxes[2] : QRect();
  cameraRect_ = isChosen() ? boxes[4] : QRect();
  update();
}

void ScannerSettingsRadio::paintEvent(QPaintEvent*) {
  if (!isChosen()) {
    return;
  }
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QColor color = look_.panel.secondaryText.value_or(AppColorTheme().textSecondary);
  const ArrowPlacement placement = arrowPlacementFor(position_);
  look_.icons->paint(painter, arrowRect_, placement.arrow, kArrowSize.choose(look_.screen) * scale_, color);
  look_.icons->paint(painter, cameraRect_, IconGlyph::camera, kRadioBox.choose(look_.screen) * scale_, color);
}
