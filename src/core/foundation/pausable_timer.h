#pragma once

#include <QDeadlineTimer>
#include <QObject>
#include <QTimer>

#include <chrono>

// A one-shot timer that can be paused: paused, it keeps the time it had left and goes on with it
// when resumed. A timer that has fired or was never started stays idle through pause and resume.
class PausableTimer : public QObject {
  Q_OBJECT
public:
  explicit PausableTimer(QObject* parent = nullptr);

  // Starts a new count of this length; while paused, the new count waits for resume().
  void start(std::chrono::milliseconds length);
  void stop();
  void pause();
  void resume();

  bool isRunning() const { return timer_.isActive(); }
  bool isPaused() const { return paused_; }
  // What is left of the count: frozen while paused, zero when idle.
  std::chrono::milliseconds remaining() const;

Q_SIGNALS:
  void timeout();

private:
  QTimer timer_;
  QDeadlineTimer deadline_;
  std::chrono::milliseconds left_{0};
  bool paused_ = false;
};
