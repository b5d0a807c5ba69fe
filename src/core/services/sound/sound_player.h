#pragma once

#include <QString>

#include <QCoro/QCoroTask>

#include <chrono>
#include <functional>

// Makes the program's sounds heard; each stops a second after it began. A sound is a cue, never a
// step of its own: one that cannot be played, or whose playback has not begun within the start bound
// (an audio stack without a device may never begin), is given up on, and the caller goes on either
// way.
class SoundPlayer {
public:
  explicit SoundPlayer(std::chrono::milliseconds startBound) : startBound_(startBound) {}
  virtual ~SoundPlayer() = default;
  SoundPlayer(const SoundPlayer&) = delete;
  SoundPlayer& operator=(const SoundPlayer&) = delete;

  // Completes once the sound is heard (true), or failed or did not begin within the bound (false).
  // `asset` names a bundled sound as "sound/check_in_success.mp3". Never throws.
  QCoro::Task<bool> play(QString asset);

protected:
  // Starts one playback; `began` tells once, later, whether it is heard. It may never be called.
  virtual void begin(const QString& asset, std::function<void(bool heard)> began) = 0;

private:
  std::chrono::milliseconds startBound_;
};
