/*
 * initialize() suspends until finishInitialization() emits the signal. Call that only once
 * initialize() is waiting: an emission before then is lost, and the coroutine keeps waiting.
 */
#include "support/fake_video_backend.h"

#include <QCoro/QCoroSignal>

QCoro::Task<bool> FakeVideoBackend::initialize() {
  initializing_ = true;
  const bool ready = co_await qCoro(this, &FakeVideoBackend::initializationFinished);
  initializing_ = false;
  co_return ready;
}

QCoro::Task<> FakeVideoBackend::pause() {
  ++pauses_;
  playing_ = false;
  co_return;
}

void FakeVideoBackend::finishInitialization(bool ready) {
  Q_EMIT initializationFinished(ready);
}

void FakeVideoBackend::showFrame(const QImage& frame) {
  frame_ = frame;
  Q_EMIT frameChanged();
}
