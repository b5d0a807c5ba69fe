/*
 * Each start() queues one timer shot that counts the finished start-up and then emits one of three
 * signals. The flag set by a successful start-up decides whether latestFrame() gives and counts a
 * picture and whether fail() emits anything.
 */
#include "support/scripted_frame_source.h"

#include <QTimer>

ScriptedFrameSource::ScriptedFrameSource(StartOutcome outcome, std::chrono::milliseconds startDelay)
    : outcome_(outcome), startDelay_(startDelay) {}

void ScriptedFrameSource::start() {
  // The timer is bound to this object, so a source destroyed during the delay emits nothing.
  QTimer::singleShot(startDelay_, this, [this] {
    ++startUpsFinished_;
    switch (outcome_) {
    case StartOutcome::starts:
      holds_ = true;
      Q_EMIT started();
      break;
    case StartOutcome::noCamera:
      Q_EMIT noCamera();
      break;
    case StartOutcome::fails:
      Q_EMIT startFailed(QStringLiteral("the device is busy"));
      break;
    }
  });
}

void ScriptedFrameSource::stop() {
  holds_ = false;
}

QVideoFrame ScriptedFrameSource::latestFrame() const {
  if (!holds_ || !frame_.isValid()) {
    return {};
  }
  ++framesTaken_;
  return frame_;
}

void ScriptedFrameSource::fail() {
  if (holds_) {
    Q_EMIT lost(QStringLiteral("the device was unplugged"));
  }
}
