#pragma once

#include "core/domain/error/error_model.h"

#include <QPointer>
#include <QTimer>
#include <QWidget>

class QLabel;

// The window's one place for short notifications, at the bottom centre: a new one replaces the one
// shown, and each leaves by itself after its time. Texts are plain text.
class NotificationHost : public QObject {
  Q_OBJECT
public:
  static constexpr std::chrono::milliseconds kShownFor{5000};

  explicit NotificationHost(QWidget* window, std::chrono::milliseconds shownFor = kShownFor);

  // The card of an error: its title and second line by its kind, in the window's language.
  void showError(const ErrorModel& error);
  // A confirmation; an empty text shows nothing.
  void showText(const QString& text);

  // The card on screen, none when nothing is shown.
  QWidget* current() const { return card_; }

private:
  void showCard(QWidget* card);
  bool eventFilter(QObject* watched, QEvent* event) override;
  void place();

  QWidget* window_;
  QPointer<QWidget> card_;
  QTimer hideTimer_;
};
