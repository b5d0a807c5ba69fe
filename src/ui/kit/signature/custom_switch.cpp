/*
 * Draws a switch whose value and knob position are kept apart: the value changes at once in
 * setValue, while an animation moves the knob after it. A tap only emits toggleRequested with the
 * opposite value, and nothing on screen moves until the owner answers with setValue. The track is
 * painted by the widget and the label is a child placed to its right, so the size methods combine
 * the two.
 */
#include "ui/kit/signature/custom_switch.h"

#include "ui/kit/text/label_style.h"
#include "ui/theming/app_color_theme.h"
#include "ui/theming/app_text_theme.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QVariantAnimation>

namespace {

constexpr ScreenClassChoice<int> kTrackWidth{.fallback = 60, .terminal = 120};
constexpr ScreenClassChoice<int> kTrackHeight{.fallback = 32, .terminal = 64};
constexpr ScreenClassChoice<int> kKnob{.fallback = 24, .terminal = 48};
constexpr ScreenClassChoice<int> kInnerMargin{.fallback = 4, .terminal = 8};
constexpr ScreenClassChoice<int> kGap{.fallback = 16, .terminal = 32};
constexpr double kCornerRadius = 20;

} // namespace

CustomSwitch::CustomSwitch(bool value, const QString& label, const Look& look, QWidget* parent)
    : QWidget(parent), value_(value), knob_(value ? 1.0 : 0.0),
      label_(plainLabel(this, Qt::AlignLeft | Qt::AlignVCenter)), slide_(new QVariantAnimation(this)) {
  setCursor(Qt::PointingHandCursor);
  setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
  label_->setText(label);
  slide_->setDuration(kSlideMilliseconds);
  slide_->setEasingCurve(QEasingCurve::Linear);
  connect(slide_, &QVariantAnimation::valueChanged, this, [this](const QVariant& position) {
    knob_ = position.toDouble();
    update();
  });
  setLook(look);
}

void CustomSwitch::setLook(const Look& look) {
  look_ = look;
  const AppTextTheme texts;
  styleLabel(label_, forScreen(texts.regular20, texts.regular17, look.screen),
             look.panel.secondaryText.value_or(AppColorTheme().textPrimary));
  updateGeometry();
  // A new look can change the track width without changing the widget's size, in which case Qt
  // sends no resize. The direct call places the label again; a null event is fine as the handler
  // does not read it.
  resizeEvent(nullptr);
  update();
}

void CustomSwitch::setValue(bool value) {
  // An owner may repeat the current value freely: a slide already under way towards it goes on
  // undisturbed.
  if (value == value_) {
    return;
  }
  value_ = value;
  // The slide has to be stopped first, since start() does nothing on an animation that is still
  // running.
  slide_->stop();
  const double target = value ? 1.0 : 0.0;
  // At an even speed: a knob caught half way takes half the time back.
  slide_->setDuration(std::max(1, static_cast<int>(kSlideMilliseconds * std::abs(target - knob_))));
  slide_->setStartValue(knob_);
  slide_->setEndValue(target);
  slide_->start();
}

void CustomSwitch::setLabel(const QString& label) {
  label_->setText(label);
  updateGeometry();
  resizeEvent(nullptr);
}

bool CustomSwitch::isSliding() const {
  return slide_->state() == QAbstractAnimation::Running;
}

QSize CustomSwitch::trackSize() const {
  return {kTrackWidth.choose(look_.screen), kTrackHeight.choose(look_.screen)};
}

int CustomSwitch::gap() const {
  return kGap.choose(look_.screen);
}

QRect CustomSwitch::track() const {
  const QSize size = trackSize();
  return QRect(QPoint(0, (height() - size.height()) / 2), size);
}

QSize CustomSwitch::sizeHint() const {
  const QSize text = label_->sizeHint();
  return {trackSize().width() + gap() + text.width(), std::max(trackSize().height(), text.height())};
}

QSize CustomSwitch::minimumSizeHint() const {
  return {trackSize().width() + gap() + label_->minimumSizeHint().width(), trackSize().height()};
}

int CustomSwitch::heightForWidth(int width) const {
  // With the fallback sizes the track and gap take 60 + 16 = 76, so a width of 276 leaves 200 for
  // the label. Below 77 the label is still measured at a width of 1, never at zero or less.
  const int textWidth = std::max(1, width - trackSize().width() - gap());
  return std::max(trackSize().height(), label_->heightForWidth(textWidth));
}

void CustomSwitch::resizeEvent(QResizeEvent*) {
  const int left = trackSize().width() + gap();
  label_->setGeometry(left, 0, std::max(0, width() - left), height());
}

void CustomSwitch::mousePressEvent(QMouseEvent* event) {
  // Pressing another button clears the flag, so a tap counts only if the latest press was the left
  // button.
  pressed_ = event->button() == Qt::LeftButton;
  event->accept();
}

void CustomSwitch::mouseReleaseEvent(QMouseEvent* event) {
  const bool tapped = pressed_ && rect().contains(event->position().toPoint());
  pressed_ = false;
  event->accept();
  // A release outside the widget cancels the tap. The signal goes out last, when the press is
  // already finished, so the owner may call setValue straight from its slot.
  if (tapped) {
    Q_EMIT toggleRequested(!value_);
  }
}

void CustomSwitch::paintEvent(QPaintEvent*) {
  const AppColorTheme theme;
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QRect bar = track();
  // A track 32 high gets a radius of 16 and fully round ends; one 64 high is held at 20 and keeps
  // short straight sides.
  const double radius = std::min(kCornerRadius, bar.height() / 2.0);
  painter.setPen(Qt::NoPen);
  painter.setBrush(value_ ? look_.panel.accent.value_or(theme.accent)
                          : look_.panel.tertiaryText.value_or(theme.inactive));
  painter.drawRoundedRect(bar, radius, radius);
  const int margin = kInnerMargin.choose(look_.screen);
  const int knob = kKnob.choose(look_.screen);
  // The distance the knob's left edge covers between the two margins: 60 - 2 * 4 - 24 = 28 with
  // the fallback sizes. It then runs from 4 at off to 32 at on, where its right edge at 56 leaves
  // the same margin of 4.
  const double travel = bar.width() - 2 * margin - knob;
  painter.setBrush(look_.panel.secondaryText.value_or(theme.white));
  painter.drawEllipse(
      QRectF(bar.left() + margin + travel * knob_, bar.top() + (bar.height() - knob) / 2.0, knob, knob));
}
