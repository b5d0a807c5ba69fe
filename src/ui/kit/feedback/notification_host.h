#pragma once

#include "core/domain/error/error_model.h"

#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <chrono>

#include "ui/kit/feedback/error_snack_bar.h"

// The window's one place for short notifications, at the bottom centre above every page: a card
// slides in from below, leaves the same way when its time is over, and a new one replaces the one
// shown, which fades out. Texts are plain text.
class NotificationHost : public QObject {
  Q_OBJECT
public:
  static constexpr std::chrono::milliseconds kShownFor{5000};

  explicit NotificationHost(QWidget* window, std::chrono::milliseconds shownFor = kShownFor);

  // The framed card of an error: its title and second line by its kind, in the window's language.
  void showError(const ErrorModel& error);
  // The dark card confirming something; an empty text shows nothing, a blank one the general title.
  void showText(const QString& text);

  // The card on screen, none when nothing is shown.
  ErrorSnackBar* current() const { return card_; }

private:
  void show(const ErrorModel& error, bool framed);
  bool eventFilter(QObject* watched, QEvent* event) override;
  QRect placeFor(const QWidget* card) const;
  void slide(QWidget* card, QPoint from, QPoint to, bool thenDelete);
  void fadeOut(QWidget* card);
  void leave();

  QWidget* window_;
  QPointer<ErrorSnackBar> card_;
  QTimer leaveTimer_;
};
