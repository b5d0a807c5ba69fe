/*
 * Runs a step repeatedly until it reports no more work or the budget is spent, then leaves the
 * rest to a zero-interval timer. generation_ changes on each start() and stop(), which lets a
 * running slice notice that its step called either.
 */
#include "ui/kit/sliced_work.h"

#include <QElapsedTimer>

SlicedWork::SlicedWork(std::chrono::milliseconds budget, QObject* parent) : QObject(parent), budget_(budget) {
  next_.setSingleShot(true);
  next_.setInterval(0);
  connect(&next_, &QTimer::timeout, this, &SlicedWork::runSlice);
}

void SlicedWork::start(Step step) {
  ++generation_;
  step_ = std::make_shared<Step>(std::move(step));
  next_.stop();
  runSlice();
}

void SlicedWork::stop() {
  ++generation_;
  step_ = nullptr;
  next_.stop();
}

void SlicedWork::runSlice() {
  const quint64 generation = generation_;
  QElapsedTimer slice;
  slice.start();
  // At least one step a slice, so work of slow steps still ends.
  do {
    // This copy keeps the function alive if the step replaces or clears step_.
    const std::shared_ptr<Step> step = step_;
    const bool more = (*step)();
    if (generation != generation_) {
      return;
    }
    if (!more) {
      stop();
      return;
    }
  } while (slice.nsecsElapsed() < std::chrono::nanoseconds(budget_).count());
  next_.start();
}
