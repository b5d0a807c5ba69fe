#include "core/services/sound/media_sound_player.h"

#include "core/foundation/logging.h"

#include <QAudioDevice>
#include <QAudioOutput>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QTimer>

using namespace std::chrono_literals;

namespace {
// How long a sound is heard before its player stops.
constexpr auto kPlayLength = 1s;
} // namespace

MediaSoundPlayer::MediaSoundPlayer(std::chrono::milliseconds startBound, std::chrono::milliseconds releaseBound)
    : SoundPlayer(startBound), releaseBound_(releaseBound) {}

QUrl MediaSoundPlayer::bundledUrl(const QString& asset) {
  const QString file = asset.section(u'/', -1);
  return QUrl(QStringLiteral("qrc:/bundle/sounds/") + file);
}

void MediaSoundPlayer::begin(const QString& asset, std::function<void(bool heard)> began) {
  if (QMediaDevices::defaultAudioOutput().isNull()) {
    // Some back ends wait for ever, or fall over, without a device.
    qCInfo(lcApp) << "No audio output for" << asset;
    QTimer::singleShot(0, [began] { began(false); });
    return;
  }
  auto* player = new QMediaPlayer;
  auto* output = new QAudioOutput(player);
  player->setAudioOutput(output);
  auto release = [player] {
    player->disconnect();
    player->stop();
    player->deleteLater();
  };
  QObject::connect(player, &QMediaPlayer::playbackStateChanged, player,
                   [player, began](QMediaPlayer::PlaybackState state) {
                     if (state == QMediaPlayer::PlayingState) {
                       began(true);
                       QTimer::singleShot(kPlayLength, player, [player] { player->stop(); });
                     } else if (state == QMediaPlayer::StoppedState) {
                       player->disconnect();
                       player->deleteLater();
                     }
                   });
  QObject::connect(player, &QMediaPlayer::errorOccurred, player,
                   [began, release, asset](QMediaPlayer::Error, const QString& reason) {
                     qCWarning(lcApp) << "The sound" << asset << "cannot be played:" << reason;
                     began(false);
                     release();
                   });
  QTimer::singleShot(releaseBound_, player, [player, began, release] {
    if (player->playbackState() != QMediaPlayer::PlayingState) {
      began(false);
      release();
    }
  });
  player->setSource(bundledUrl(asset));
  player->play();
}
