#pragma once

#include <QObject>
#include <QTimer>

#include <chrono>
#include <functional>
#include <memory>

// Work of many small steps, such as building a long list's tiles, done a slice per turn of the event
// loop with each slice inside a budget, so the window keeps drawing and taking keys meanwhile. The
// first slice runs at once, so short work is done before start() returns.
class SlicedWork : public QObject {
public:
  // A step does one piece of the work and tells whether any is left.
  using Step = std::function<bool()>;

  explicit SlicedWork(std::chrono::milliseconds budget, QObject* parent = nullptr);

  // Drops whatever is left of earlier work.
  void start(Step step);
  void stop();
  bool isRunning() const { return static_cast<bool>(step_); }

private:
  void runSlice();

  std::chrono::milliseconds budget_;
  // Shared, so a step that starts other work is not destroyed while it runs.
  std::shared_ptr<Step> step_;
  // Tells a slice that its step started other work or stopped this one.
  quint64 generation_ = 0;
  QTimer next_;
};
