/*
 * Turns touch and mouse input into strokes held by a pad controller, and paints those strokes
 * inside a frame. Both kinds of input meet in press, move and release, which convert widget
 * coordinates to frame coordinates and pass them on. The controller's changed signal leads to
 * refresh, which switches between the hint and the clear button and repaints. No stroke is stored
 * here, so the controller must not be null and has to stay alive as long as the overlay is used.
 */
#include "ui/kit/signature/signature_overlay.h"

#include "ui/kit/buttons/extended_button.h"
#include "ui/kit/localization/retranslation.h"
#include "ui/kit/signature/signature_pad_controller.h"
#include "ui/kit/text/label_style.h"
#include "ui/theming/app_color_theme.h"
#include "ui/theming/app_text_theme.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScroller>
#include <QSvgRenderer>
#include <QTouchEvent>
#include <QVBoxLayout>

namespace {

constexpr ScreenClassChoice<int> kBoxHeight{.fallback = 390, .mobile = 280, .terminal = 800};
constexpr ScreenClassChoice<int> kMargin{.fallback = 16, .mobile = 12, .terminal = 32};
constexpr ScreenClassChoice<double> kFrameWidth{.fallback = 0.4, .terminal = 1.0};
constexpr ScreenClassChoice<int> kCornerRadius{.fallback = 16, .mobile = 12};
constexpr ScreenClassChoice<int> kHintHeight{.fallback = 60, .terminal = 120};
constexpr ScreenClassChoice<int> kHintGap{.fallback = 12, .terminal = 24};
constexpr int kClearInset = 16;

const QString kHintPicture = QStringLiteral(":/bundle/images/signature_hint.svg");

// The hint picture at its height, in one colour.
QPixmap tintedHint(int height, const QColor& color, qreal devicePixelRatio) {
  QSvgRenderer renderer(kHintPicture);
  // A picture without a usable size is treated as 2:1, which also avoids dividing by a height of
  // zero. At a height of 60 that gives a width of 120.
  const QSizeF natural = renderer.defaultSize().isEmpty() ? QSizeF(2, 1) : QSizeF(renderer.defaultSize());
  const QSize logical(qRound(height * natural.width() / natural.height()), height);
  // The pixmap is made in device pixels and then told its ratio, so painting goes on in logical
  // units yet stays sharp: 120 by 60 at a ratio of 2 is 240 by 120 pixels.
  QPixmap picture(logical * devicePixelRatio);
  picture.setDevicePixelRatio(devicePixelRatio);
  picture.fill(Qt::transparent);
  QPainter painter(&picture);
  renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(logical)));
  // SourceIn keeps the alpha already drawn and replaces the colour, so the fill tints just the
  // drawn shapes. This is why the pixmap has to start out transparent.
  painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
  painter.fillRect(QRectF(QPointF(0, 0), QSizeF(logical)), color);
  return picture;
}

} // namespace

SignatureOverlay::SignatureOverlay(SignaturePadController* controller, const Look& look, QWidget* parent)
    : QWidget(parent), controller_(controller), hint_(new QWidget(this)), hintPicture_(new QLabel(hint_)),
      hintText_(plainLabel(hint_)), clear_(new ExtendedButton(ExtendedButtonType::secondary, look, this)) {
  // Without this attribute Qt does not deliver touch events to the widget, and the touch cases in
  // event() would not run.
  setAttribute(Qt::WA_AcceptTouchEvents);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  // The hint lies over the surface and lets every touch through to it.
  hint_->setAttribute(Qt::WA_TransparentForMouseEvents);
  auto* hintLayout = new QVBoxLayout(hint_);
  hintLayout->setContentsMargins(0, 0, 0, 0);
  hintLayout->addWidget(hintPicture_, 0, Qt::AlignHCenter);
  hintLayout->addWidget(hintText_);
  clear_->setButtonSize(ExtendedButtonSize::medium);
  connect(clear_, &ExtendedButton::clicked, controller_, &SignaturePadController::clear);
  connect(controller_, &SignaturePadController::changed, this, &SignatureOverlay::refresh);
  retranslateWith(this, [this](const L10n& l10n) {
    hintText_->setText(l10n.addSignatureHint());
    setAccessibleName(l10n.addSignatureHint());
    clear_->setLabel(l10n.clear());
    // A new language changes the width of the clear button and the height of the hint, so both are
    // placed again.
    placeChildren();
  });
  setLook(look);
}

void SignatureOverlay::setLook(const Look& look) {
  look_ = look;
  const QColor tertiary = look.panel.tertiaryText.value_or(AppColorTheme().inactive);
  const int margin = kMargin.choose(look.screen);
  // The box keeps a margin above and below it: 390 + 2 * 16 = 422 with the fallback sizes, with
  // the frame from 16 to 406.
  setFixedHeight(kBoxHeight.choose(look.screen) + 2 * margin);
  hintPicture_->setPixmap(tintedHint(kHintHeight.choose(look.screen), tertiary, devicePixelRatioF()));
  hint_->layout()->setSpacing(kHintGap.choose(look.screen));
  const AppTextTheme texts;
  styleLabel(hintText_, forScreen(texts.regular20, texts.regular17, look.screen), tertiary);
  clear_->setLook(look);
  refresh();
}

QRectF SignatureOverlay::box() const {
  const int margin = kMargin.choose(look_.screen);
  return QRectF(0, margin, width(), kBoxHeight.choose(look_.screen));
}

void SignatureOverlay::refresh() {
  const bool empty = controller_->isEmpty();
  hint_->setVisible(empty);
  clear_->setVisible(!empty);
  update();
}

void SignatureOverlay::placeChildren() {
  const QRect frame = box().toRect();
  clear_->adjustSize();
  // QRect::right() is the last column inside the rectangle, one less than left plus width, hence
  // the + 1. In a frame 400 wide, a button 100 wide goes to 399 + 1 - 16 - 100 = 284, which leaves
  // 16 at its right.
  clear_->move(frame.right() + 1 - kClearInset - clear_->width(), frame.top() + kClearInset);
  const int hintWidth = std::max(0, frame.width() - 2 * kClearInset);
  // The layout gives a positive height for a width only if something in it, such as a wrapping
  // text, depends on the width; otherwise the plain size hint is used. The result is capped at the
  // frame so that the centred hint does not stick out.
  const int hintHeight = std::min(frame.height(), hint_->layout()->heightForWidth(hintWidth) > 0
                                                      ? hint_->layout()->heightForWidth(hintWidth)
                                                      : hint_->sizeHint().height());
  hint_->setGeometry(frame.left() + kClearInset, frame.top() + (frame.height() - hintHeight) / 2, hintWidth,
                     hintHeight);
}

void SignatureOverlay::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  placeChildren();
}

void SignatureOverlay::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QRectF frame = box();
  const double frameWidth = kFrameWidth.choose(look_.screen);
  const int radius = kCornerRadius.choose(look_.screen);
  painter.setPen(QPen(look_.panel.tertiaryText.value_or(AppColorTheme().inactive), frameWidth));
  painter.setBrush(Qt::NoBrush);
  // A pen paints half its width to either side of the path, so the path is moved in by that half
  // and the whole outline stays within the frame.
  painter.drawRoundedRect(frame.adjusted(frameWidth / 2, frameWidth / 2, -frameWidth / 2, -frameWidth / 2),
                          radius, radius);
  // Stops a wide pen from painting past the frame when a stroke runs along its edge. The clip is
  // given in widget coordinates, so it has to be set before the translation.
  painter.setClipRect(frame);
  // Undoes the subtraction made in press and move, as the controller's points count from the
  // frame's top left corner.
  painter.translate(frame.topLeft());
  // Each stroke is one line through its points; a stroke of one point is a round dot of the pen.
  painter.setPen(
      QPen(controller_->penColor(), controller_->penWidth(), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  for (const SignaturePadController::Stroke& stroke : controller_->strokes()) {
    if (stroke.size() == 1) {
      painter.drawPoint(stroke.first());
    } else {
      painter.drawPolyline(stroke.constData(), static_cast<int>(stroke.size()));
    }
  }
}

bool SignatureOverlay::event(QEvent* event) {
  switch (event->type()) {
  case QEvent::TouchBegin:
  case QEvent::TouchUpdate:
  case QEvent::TouchEnd:
  case QEvent::TouchCancel: {
    auto* touch = static_cast<QTouchEvent*>(event);
    // Just the first point of a touch event is used, so a second finger adds no line of its own.
    // An end, a cancel and an event without points all finish the stroke.
    if (event->type() == QEvent::TouchBegin && !touch->points().isEmpty()) {
      press(touch->points().first().position());
    } else if (event->type() == QEvent::TouchUpdate && !touch->points().isEmpty()) {
      move(touch->points().first().position());
    } else {
      release();
    }
    // Accepting the touch keeps its updates coming to this widget and keeps Qt from making mouse
    // events out of it, which would record the same stroke twice.
    event->accept();
    return true;
  }
  default:
    return QWidget::event(event);
  }
}

void SignatureOverlay::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) {
    QWidget::mousePressEvent(event);
    return;
  }
  press(event->position());
  event->accept();
}

void SignatureOverlay::mouseMoveEvent(QMouseEvent* event) {
  move(event->position());
  event->accept();
}

void SignatureOverlay::mouseReleaseEvent(QMouseEvent* event) {
  release();
  event->accept();
}

void SignatureOverlay::press(QPointF position) {
  stopScrollersAround();
  pressed_ = true;
  // With a margin of 16, a press at (50, 30) starts a stroke at (50, 14). A press in the margin
  // sets the flag but starts no stroke, so the controller can get addPoint and endStroke without a
  // beginStroke before them.
  if (box().contains(position)) {
    controller_->beginStroke(position - box().topLeft());
  }
}

void SignatureOverlay::move(QPointF position) {
  if (!pressed_) {
    return;
  }
  // Stopped again on each move, because a scroller that watches the same drag may start only after
  // the finger has gone some distance.
  stopScrollersAround();
  // Points outside the frame are skipped without ending the stroke, so a finger that slips out and
  // comes back goes on adding points under the same press.
  if (box().contains(position)) {
    controller_->addPoint(position - box().topLeft());
  }
}

void SignatureOverlay::release() {
  pressed_ = false;
  controller_->endStroke();
}

void SignatureOverlay::stopScrollersAround() {
  for (QWidget* around = parentWidget(); around; around = around->parentWidget()) {
    // QScroller::scroller() creates a scroller for a widget that has none, so the check keeps this
    // walk up the parents from attaching one to each of them.
    if (QScroller::hasScroller(around)) {
      QScroller::scroller(around)->stop();
    }
  }
}
