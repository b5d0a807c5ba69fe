/*
 * Finds or creates the track for a sound's URL and passes the callback on to it, so repeated
 * playbacks of a sound reuse one player.
 */
#include "core/services/sound/media_sound_player.h"

#include "core/foundation/logging.h"

#include <QAudioDevice>
#include <QMediaDevices>
#include <QTimer>

MediaSoundPlayer::MediaSoundPlayer(std::chrono::milliseconds startBound, std::chrono::milliseconds playLength,
                                   std::chrono::milliseconds releaseBound)
    : SoundPlayer(startBound), playLength_(playLength), releaseBound_(releaseBound) {}

MediaSoundPlayer::~MediaSoundPlayer() = default;

// Only the part after the last slash counts, so "a/b/c.mp3" gives c.mp3, and a name without a
// slash is kept whole.
QUrl MediaSoundPlayer::bundledUrl(const QString& asset) {
  const QString file = asset.section(u'/', -1);
  return QUrl(QStringLiteral("qrc:/bundle/sounds/") + file);
}

void MediaSoundPlayer::begin(const QString& asset, std::function<void(bool heard)> began) {
  if (QMediaDevices::defaultAudioOutput().isNull()) {
    // Some back ends wait for ever, or fall over, without a device.
    qCInfo(lcApp) << "No audio output for" << asset;
    // Answered from the event loop, after begin has returned.
    QTimer::singleShot(0, [began] { began(false); });
    return;
  }
  const QUrl source = bundledUrl(asset);
  // An unknown URL gets an empty entry here, which the next step fills.
  std::unique_ptr<SoundTrack>& track = tracks_[source];
  if (!track) {
    track = std::make_unique<SoundTrack>(source, playLength_, releaseBound_);
  }
  track->play(std::move(began));
}
