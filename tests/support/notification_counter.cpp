/*
 * Filters the events of one window and keeps the address of each error card in a set, whose size
 * is the count.
 */
#include "support/notification_counter.h"

#include "ui/kit/feedback/error_snack_bar.h"

#include <QChildEvent>
#include <QWidget>

NotificationCounter::NotificationCounter(QWidget& window) {
  window.installEventFilter(this);
}

bool NotificationCounter::eventFilter(QObject*, QEvent* event) {
  // Added children may still be under construction; by the polish event the cast can see their
  // real class.
  if (event->type() == QEvent::ChildPolished) {
    if (auto* card = qobject_cast<ErrorSnackBar*>(static_cast<QChildEvent*>(event)->child())) {
      cards_.insert(card);
    }
  }
  return false;
}
