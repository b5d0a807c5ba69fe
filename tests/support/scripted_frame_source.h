#pragma once

#include "core/services/scan/frame_source.h"

#include <chrono>

// A camera for the scanner's tests and benchmarks: it starts (or finds no camera, or fails) after a
// delay, shows whatever picture it is given, and counts how often the scanner took one. Like a slow
// device it finishes a start-up even when stop() came first, and then holds the camera until the
// next stop().
class ScriptedFrameSource final : public FrameSource {
  Q_OBJECT
public:
  enum class StartOutcome { starts, noCamera, fails };

  explicit ScriptedFrameSource(StartOutcome outcome = StartOutcome::starts,
                               std::chrono::milliseconds startDelay = std::chrono::milliseconds(0));

  void start() override;
  void stop() override;
  QVideoFrame latestFrame() const override;

  void show(const QVideoFrame& frame) { frame_ = frame; }
  // The camera fails while running.
  void fail();

  bool holdsCamera() const { return holds_; }
  int startUpsFinished() const { return startUpsFinished_; }
  int framesTaken() const { return framesTaken_; }

private:
  StartOutcome outcome_;
  std::chrono::milliseconds startDelay_;
  QVideoFrame frame_;
  bool holds_ = false;
  int startUpsFinished_ = 0;
  mutable int framesTaken_ = 0;
};
