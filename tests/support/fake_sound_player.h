#pragma once

#include "core/services/sound/sound_player.h"

#include <QStringList>

// Plays nothing and keeps the names of the sounds asked for; each playback begins as the test says:
// heard on the next turn, failing then, or never (an audio stack without a device).
class FakeSoundPlayer final : public SoundPlayer {
public:
  enum class Outcome { heard, fails, neverBegins };

  explicit FakeSoundPlayer(Outcome outcome = Outcome::heard,
                           std::chrono::milliseconds startBound = std::chrono::milliseconds(200));

  const QStringList& asked() const { return asked_; }
  // For a long run, which would otherwise keep every name it ever asked for.
  void clearAsked() { asked_.clear(); }

protected:
  void begin(const QString& asset, std::function<void(bool heard)> began) override;

private:
  Outcome outcome_;
  QStringList asked_;
};
