#pragma once

#include "core/services/sound/sound_player.h"

#include <QUrl>

// The sounds through Qt Multimedia, from the sounds compiled in below ":/bundle/sounds/". A machine
// without an audio output plays nothing and says so at once; a playback that never begins is
// released after `releaseBound`.
class MediaSoundPlayer final : public SoundPlayer {
public:
  MediaSoundPlayer(std::chrono::milliseconds startBound, std::chrono::milliseconds releaseBound);

  // "sound/check_in_success.mp3" -> qrc:/bundle/sounds/check_in_success.mp3.
  static QUrl bundledUrl(const QString& asset);

protected:
  void begin(const QString& asset, std::function<void(bool heard)> began) override;

private:
  std::chrono::milliseconds releaseBound_;
};
