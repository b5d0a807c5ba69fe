/*
 * Shows one current notification card at a time over the bottom of a window. A new card slides in
 * from below and restarts the timer, while the card it replaces fades out; when the timer fires,
 * the current card slides back down. card_ refers to the current card alone: a departing card is
 * dropped from it and deletes itself when its animation finishes.
 */
#include "ui/kit/feedback/notification_host.h"

#include "ui/kit/feedback/error_snack_bar.h"
#include "ui/kit/feedback/error_texts.h"
#include "ui/kit/localization/localization_scope.h"

#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QPropertyAnimation>

#include <algorithm>

namespace {

constexpr int kMoveMs = 100;
constexpr int kAboveBottom = 70;
constexpr int kEnterBelow = 100;

} // namespace

NotificationHost::NotificationHost(QWidget* window, std::chrono::milliseconds shownFor)
    : QObject(window), window_(window) {
  leaveTimer_.setSingleShot(true);
  // The card has left by the end of its time: it starts leaving one movement earlier.
  leaveTimer_.setInterval(
      std::max(shownFor - std::chrono::milliseconds(kMoveMs), std::chrono::milliseconds(0)));
  QObject::connect(&leaveTimer_, &QTimer::timeout, this, &NotificationHost::leave);
  window_->installEventFilter(this);
}

void NotificationHost::showError(const ErrorModel& error) {
  show(error, true);
}

void NotificationHost::showText(const QString& text) {
  if (text.isEmpty()) {
    return;
  }
  // Without a type, errorTexts uses the text as the title and adds no second line.
  show(ErrorModel{text, std::nullopt, std::nullopt, std::nullopt}, false);
}

void NotificationHost::show(const ErrorModel& error, bool framed) {
  if (card_) {
    fadeOut(card_);
  }
  const ErrorTexts texts = errorTexts(error, l10nOf(window_));
  card_ = new ErrorSnackBar(texts.title, texts.line, framed, screenClassFor(window_->size()), window_);
  const QRect place = placeFor(card_);
  card_->setGeometry(place);
  card_->show();
  card_->raise();
  slide(card_, QPoint(place.x(), window_->height() + kEnterBelow), place.topLeft(), false);
  // Starting a running timer restarts it, so a new card gets its full time, not the rest of its
  // predecessor's.
  leaveTimer_.start();
}

bool NotificationHost::eventFilter(QObject* watched, QEvent* event) {
  if (watched == window_ && event->type() == QEvent::Resize && card_) {
    card_->setGeometry(placeFor(card_));
  }
  // Returning false lets the window handle its own events as usual.
  return false;
}

QRect NotificationHost::placeFor(const QWidget* card) const {
  const int windowWidth = window_->width();
  // Above 600 the card takes two fifths of the window within 180 to 350: 800 gives 320, and 1000
  // gives 350 instead of 400. Up to 600 it leaves 35 at each side, so 400 gives 330.
  const int width =
      windowWidth > 600 ? std::clamp(windowWidth * 2 / 5, 180, 350) : std::max(windowWidth - 2 * 35, 0);
  // The labels wrap, so the height depends on the chosen width. heightForWidth is -1 when the
  // layout has no such dependence, and the size hint serves instead.
  const int height =
      card->heightForWidth(width) > 0 ? card->heightForWidth(width) : card->sizeHint().height();
  return {(windowWidth - width) / 2, window_->height() - kAboveBottom - height, width, height};
}

void NotificationHost::slide(QWidget* card, QPoint from, QPoint to, bool thenDelete) {
  // The card is the animation's parent, so deleting the card early also ends its movement.
  auto* move = new QPropertyAnimation(card, "pos", card);
  move->setDuration(kMoveMs);
  move->setEasingCurve(QEasingCurve::InOutCubic);
  move->setStartValue(from);
  move->setEndValue(to);
  if (thenDelete) {
    QObject::connect(move, &QAbstractAnimation::finished, card, &QObject::deleteLater);
  }
  move->start(QAbstractAnimation::DeleteWhenStopped);
}

void NotificationHost::fadeOut(QWidget* card) {
  // The card's shadow makes way for the fade: a widget has one effect at a time.
  auto* fade = new QGraphicsOpacityEffect(card);
  card->setGraphicsEffect(fade);
  auto* opacity = new QPropertyAnimation(fade, "opacity", card);
  opacity->setDuration(kMoveMs);
  opacity->setStartValue(1.0);
  opacity->setEndValue(0.0);
  QObject::connect(opacity, &QAbstractAnimation::finished, card, &QObject::deleteLater);
  opacity->start(QAbstractAnimation::DeleteWhenStopped);
}

void NotificationHost::leave() {
  if (!card_) {
    return;
  }
  QWidget* leaving = card_;
  // Cleared before the slide, so that a resize does not pull the leaving card back and a new
  // notification does not fade it as well.
  card_ = nullptr;
  slide(leaving, leaving->pos(), QPoint(leaving->x(), window_->height() + kEnterBelow), true);
}
