#pragma once

#include "core/services/sound/sound_player.h"
#include "core/services/sound/sound_track.h"

#include <QUrl>

#include <map>
#include <memory>

// The sounds through Qt Multimedia, from the sounds compiled in below ":/bundle/sounds/", each on a
// player of its own that is made at its first playback and kept from then on. A sound is heard for
// `playLength`. A machine without an audio output plays nothing and says so at once; a playback
// that never begins is given up after `releaseBound`.
class MediaSoundPlayer final : public SoundPlayer {
public:
  MediaSoundPlayer(std::chrono::milliseconds startBound, std::chrono::milliseconds playLength,
                   std::chrono::milliseconds releaseBound);
  ~MediaSoundPlayer() override;

  // "sound/check_in_success.mp3" -> qrc:/bundle/sounds/check_in_success.mp3.
  static QUrl bundledUrl(const QString& asset);

  // The players kept: one for each sound played so far.
  qsizetype playerCount() const { return static_cast<qsizetype>(tracks_.size()); }

protected:
  void begin(const QString& asset, std::function<void(bool heard)> began) override;

private:
  std::chrono::milliseconds playLength_;
  std::chrono::milliseconds releaseBound_;
  std::map<QUrl, std::unique_ptr<SoundTrack>> tracks_;
};
