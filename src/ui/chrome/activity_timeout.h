#pragma once

#include "core/foundation/pausable_timer.h"

#include <QObject>
#include <QPointer>

#include <chrono>
#include <functional>

class Navigator;
class QWidget;

// Closes a page, overlay or dialog when nobody touched it for a while. Every pointer press, every
// completed tap and every drag that nothing inside took starts the count again; keys, scanner input
// and typed text do not. While another route covers the content's route the count is paused, and it
// goes on with what was left when the route is on top again. At the end the handler runs, or, without
// one, the content's own route is closed (never whatever is on top). Owned by the content.
class ActivityTimeout : public QObject {
  Q_OBJECT
public:
  // Disabled from the start, no count runs until it is enabled and touched.
  ActivityTimeout(QWidget* content, Navigator& navigator, std::chrono::milliseconds timeout,
                  bool enabled = true);

  // Runs instead of closing the route.
  void setOnTimeout(std::function<void()> onTimeout) { onTimeout_ = std::move(onTimeout); }
  // Disabled, touches start no count; one already running goes on.
  void setEnabled(bool enabled) { enabled_ = enabled; }

  void restart();
  const PausableTimer& timer() const { return timer_; }

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  bool isInside(const QObject* receiver) const;
  bool counts(const QObject* receiver, const QEvent* event) const;
  void expire();

  QWidget* content_;
  QPointer<Navigator> navigator_;
  std::chrono::milliseconds timeout_;
  std::function<void()> onTimeout_;
  bool enabled_ = true;
  PausableTimer timer_;
};
