/*
 * Drives one media player through repeated playbacks. play() stores the callback, which is then
 * answered by the first of these to happen: playback starts, an error occurs, the give-up timer
 * fires or a newer play() arrives. A second timer pauses the sound once its play length has
 * passed.
 */
#include "core/services/sound/sound_track.h"

#include "core/foundation/logging.h"

#include <utility>

SoundTrack::SoundTrack(const QUrl& source, std::chrono::milliseconds playLength,
                       std::chrono::milliseconds releaseBound)
    : source_(source), releaseBound_(releaseBound) {
  player_.setAudioOutput(&output_);
  end_.setSingleShot(true);
  end_.setInterval(playLength);
  giveUp_.setSingleShot(true);
  // Paused, not stopped: stopping waits for the whole pipeline, on the caller's thread.
  QObject::connect(&end_, &QTimer::timeout, &player_, &QMediaPlayer::pause);
  // A playback that did start is left alone, even if this timer still fires.
  QObject::connect(&giveUp_, &QTimer::timeout, &player_, [this] {
    if (player_.playbackState() != QMediaPlayer::PlayingState) {
      tell(false);
      player_.pause();
    }
  });
  QObject::connect(&player_, &QMediaPlayer::playbackStateChanged, &player_,
                   [this](QMediaPlayer::PlaybackState state) { onStateChanged(state); });
  QObject::connect(&player_, &QMediaPlayer::errorOccurred, &player_,
                   [this](QMediaPlayer::Error, const QString& reason) { onError(reason); });
  player_.setSource(source_);
}

void SoundTrack::play(std::function<void(bool heard)> began) {
  // The old end timer would otherwise cut the new playback short. A callback still waiting is
  // answered before its slot is overwritten.
  end_.stop();
  tell(false);
  if (player_.error() != QMediaPlayer::NoError) {
    // A player that failed keeps its error until it is given its source again.
    player_.setSource(QUrl());
    player_.setSource(source_);
  }
  began_ = std::move(began);
  player_.setPosition(0);
  // A player already playing reports no change of state, so onStateChanged would neither restart
  // the end timer nor answer the callback.
  if (player_.playbackState() == QMediaPlayer::PlayingState) {
    // Rewound while it plays: heard again at once.
    end_.start();
    tell(true);
    return;
  }
  giveUp_.start(releaseBound_);
  player_.play();
}

// The slot is emptied before the call, so a callback is answered at most once and may itself start
// another playback.
void SoundTrack::tell(bool heard) {
  if (std::function<void(bool)> began = std::exchange(began_, nullptr)) {
    began(heard);
  }
}

void SoundTrack::onStateChanged(QMediaPlayer::PlaybackState state) {
  if (state == QMediaPlayer::PlayingState) {
    giveUp_.stop();
    end_.start();
    tell(true);
  }
}

void SoundTrack::onError(const QString& reason) {
  qCWarning(lcApp) << "The sound" << source_.toString() << "cannot be played:" << reason;
  giveUp_.stop();
  end_.stop();
  tell(false);
}
