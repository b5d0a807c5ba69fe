/*
 * Draws an arrow and a QR glyph as one pair at the edge or corner of the widget that matches the
 * panel's scanner position. isShowing() decides whether anything appears, arrowPlacementFor()
 * turns the position into glyph, alignment and order, and pairRect() combines both with the sizes
 * for the current screen class. paintEvent() splits that rectangle into two boxes. The setters and
 * the input method only ask for a repaint, since the geometry is worked out anew each time.
 */
#include "ui/kit/media/qr_code_arrow.h"

#include "ui/theming/app_color_theme.h"
#include "ui/theming/icon_glyphs.h"

#include <QGuiApplication>
#include <QInputMethod>
#include <QPainter>
#include <QStyle>

namespace {
constexpr int kGap = 12;
constexpr ScreenClassChoice<int> kArrowSize{.fallback = 40, .mobile = 30, .terminal = 80};
constexpr ScreenClassChoice<int> kQrSize{.fallback = 56, .mobile = 36, .terminal = 112};
// For the positions off the side edges the pair keeps this share of the screen's width from either side.
constexpr double kSideInset = 0.2;
} // namespace

// arrowFirst means left of the QR glyph in a horizontal pair and above it in a vertical one. For a
// known position it puts the arrow on the outer side, nearest the edge: first at the top and left,
// last at the bottom and right.
ArrowPlacement arrowPlacementFor(std::optional<DisplayScannerPosition> position) {
  if (!position) {
    return {IconGlyph::arrowDown, Qt::AlignBottom | Qt::AlignRight, false, true};
  }
  switch (*position) {
  case DisplayScannerPosition::topLeft:
    return {IconGlyph::arrowUp, Qt::AlignTop | Qt::AlignLeft, false, true};
  case DisplayScannerPosition::topCenter:
    return {IconGlyph::arrowUp, Qt::AlignTop | Qt::AlignHCenter, false, true};
  case DisplayScannerPosition::topRight:
    return {IconGlyph::arrowUp, Qt::AlignTop | Qt::AlignRight, false, true};
  case DisplayScannerPosition::leftCenter:
    return {IconGlyph::arrowLeft, Qt::AlignVCenter | Qt::AlignLeft, true, true};
  case DisplayScannerPosition::rightCenter:
    return {IconGlyph::arrowRight, Qt::AlignVCenter | Qt::AlignRight, true, false};
  case DisplayScannerPosition::bottomLeft:
    return {IconGlyph::arrowDown, Qt::AlignBottom | Qt::AlignLeft, false, false};
  case DisplayScannerPosition::bottomCenter:
    return {IconGlyph::arrowDown, Qt::AlignBottom | Qt::AlignHCenter, false, false};
  case DisplayScannerPosition::bottomRight:
    return {IconGlyph::arrowDown, Qt::AlignBottom | Qt::AlignRight, false, false};
  case DisplayScannerPosition::none:
  case DisplayScannerPosition::unknown:
    break;
  }
  // Reached for none and unknown, which isShowing() rejects before pairRect() asks for a
  // placement.
  return {IconGlyph::arrowDown, Qt::AlignBottom | Qt::AlignRight, false, false};
}

QrCodeArrow::QrCodeArrow(const Look& look, QWidget* parent) : QWidget(parent), look_(look) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setAttribute(Qt::WA_NoSystemBackground);
  // The visitor typing an address needs the room the arrow takes.
  connect(QGuiApplication::inputMethod(), &QInputMethod::visibleChanged, this, [this] { update(); });
}

void QrCodeArrow::setPanel(const std::optional<DisplayPanel>& panel) {
  panel_ = panel;
  update();
}

void QrCodeArrow::setLook(const Look& look) {
  look_ = look;
  update();
}

bool QrCodeArrow::isShowing() const {
  if (QGuiApplication::inputMethod()->isVisible() || !panel_) {
    return false;
  }
  const std::optional<DisplayScannerPosition>& position = panel_->scannerPosition;
  // An empty optional equals neither value, so a panel without a position passes here and gets the
  // placement for nullopt.
  if (position == DisplayScannerPosition::unknown || position == DisplayScannerPosition::none) {
    return false;
  }
  return panel_->scannerType == ScannerType::camera && (panel_->allowCheckIn || panel_->allowCheckout);
}

int QrCodeArrow::arrowSize() const {
  return kArrowSize.choose(look_.screen);
}

int QrCodeArrow::qrSize() const {
  return kQrSize.choose(look_.screen);
}

QRect QrCodeArrow::pairRect() const {
  if (!isShowing()) {
    return {};
  }
  const ArrowPlacement placement = arrowPlacementFor(panel_->scannerPosition);
  // With the fallback sizes 40 and 56 a horizontal pair is 108 by 56 and a vertical one 56 by 108.
  const QSize pair = placement.horizontal
                         ? QSize(arrowSize() + kGap + qrSize(), std::max(arrowSize(), qrSize()))
                         : QSize(std::max(arrowSize(), qrSize()), arrowSize() + kGap + qrSize());
  QRect area = rect();
  if (!placement.horizontal) {
    // The share is taken of the window's width, not this widget's: a window 1000 wide moves both
    // sides in by 200. Centred pairs stay centred, as both sides move equally.
    const int inset = qRound(window()->width() * kSideInset);
    area.adjust(inset, 0, -inset, 0);
  }
  return QStyle::alignedRect(layoutDirection(), placement.alignment, pair, area);
}

void QrCodeArrow::paintEvent(QPaintEvent*) {
  const QRect pair = pairRect();
  // A non-empty rectangle also proves that panel_ is set, which the placement below relies on.
  if (pair.isEmpty()) {
    return;
  }
  const ArrowPlacement placement = arrowPlacementFor(panel_->scannerPosition);
  const QColor color = look_.panel.accent.value_or(AppColorTheme{}.accent);
  const int arrow = arrowSize();
  const int qr = qrSize();
  QRectF arrowBox;
  QRectF qrBox;
  if (placement.horizontal) {
    const double top = pair.top();
    // The second glyph starts after the first one's length and the gap: at rightCenter with the
    // fallback sizes the QR glyph starts at the left and the arrow 56 + 12 = 68 further right.
    const double first = placement.arrowFirst ? arrow : qr;
    arrowBox =
        QRectF(placement.arrowFirst ? pair.left() : pair.left() + first + kGap, top, arrow, pair.height());
    qrBox = QRectF(placement.arrowFirst ? pair.left() + first + kGap : pair.left(), top, qr, pair.height());
  } else {
    const double left = pair.left();
    const double first = placement.arrowFirst ? arrow : qr;
    arrowBox =
        QRectF(left, placement.arrowFirst ? pair.top() : pair.top() + first + kGap, pair.width(), arrow);
    qrBox = QRectF(left, placement.arrowFirst ? pair.top() + first + kGap : pair.top(), pair.width(), qr);
  }
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  look_.icons->paint(painter, arrowBox, placement.arrow, arrow, color);
  look_.icons->paint(painter, qrBox, IconGlyph::qrcode, qr, color);
}
