/*
 * Switches between two stacked widgets with one animation from 0 to 1 that drives both opacities
 * and the size of the box. showSecond() notes the size to start from and the new target, step()
 * applies each frame and has the surrounding layout ask sizeHint() again, and the end of the
 * animation hides the widget that faded out.
 */
#include "ui/kit/layout/cross_fade.h"

#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QVariantAnimation>

namespace {
constexpr int kDurationMs = 300;
} // namespace

CrossFade::CrossFade(QWidget* first, QWidget* second, QWidget* parent)
    : QWidget(parent), a_(first), b_(second), fadeA_(new QGraphicsOpacityEffect(this)),
      fadeB_(new QGraphicsOpacityEffect(this)), animation_(new QVariantAnimation(this)) {
  a_->setParent(this);
  b_->setParent(this);
  // Each one's size hint changes with its content (tabs come and go): the box follows.
  a_->installEventFilter(this);
  b_->installEventFilter(this);
  a_->setGraphicsEffect(fadeA_);
  b_->setGraphicsEffect(fadeB_);
  fadeB_->setOpacity(0);
  b_->hide();
  animation_->setDuration(kDurationMs);
  animation_->setStartValue(0.0);
  animation_->setEndValue(1.0);
  connect(animation_, &QVariantAnimation::valueChanged, this,
          [this](const QVariant& value) { step(value.toDouble()); });
  connect(animation_, &QVariantAnimation::finished, this, [this] { (second_ ? a_ : b_)->hide(); });
  size_ = a_->sizeHint();
}

void CrossFade::showSecond(bool second) {
  if (second == second_) {
    return;
  }
  // A change in mid-fade goes on from the size reached so far, so the box does not jump.
  from_ = size_;
  second_ = second;
  a_->show();
  b_->show();
  // start() does nothing on a running animation, so a reversal in mid-fade needs this to begin
  // again at 0.
  animation_->stop();
  if (isVisible()) {
    animation_->start();
  } else {
    step(1.0);
    (second_ ? a_ : b_)->hide();
  }
}

void CrossFade::step(double progress) {
  // The target is read anew on each step, so content that changes during the fade is followed.
  // From a height of 100 to 200, progress 0.25 gives 125.
  const QSize to = shown()->sizeHint();
  size_ = QSize(from_.width() + qRound((to.width() - from_.width()) * progress),
                from_.height() + qRound((to.height() - from_.height()) * progress));
  (second_ ? fadeB_ : fadeA_)->setOpacity(progress);
  (second_ ? fadeA_ : fadeB_)->setOpacity(1.0 - progress);
  updateGeometry();
}

QSize CrossFade::sizeHint() const {
  if (animation_->state() == QAbstractAnimation::Running) {
    return size_;
  }
  return shown()->sizeHint();
}

bool CrossFade::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::LayoutRequest) {
    updateGeometry();
  }
  return QWidget::eventFilter(watched, event);
}

void CrossFade::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  for (QWidget* child : {a_, b_}) {
    child->setGeometry(rect());
  }
}
