#pragma once

#include <QAudioOutput>
#include <QMediaPlayer>
#include <QTimer>
#include <QUrl>

#include <chrono>
#include <functional>

// One sound on a player that is kept for the life of the process and rewound for each playback.
// Qt Multimedia's GStreamer back end does not survive players made and torn down sound after sound,
// so a player is never released while the program runs.
class SoundTrack {
public:
  // Heard for `playLength`, then paused.
  SoundTrack(const QUrl& source, std::chrono::milliseconds playLength,
             std::chrono::milliseconds releaseBound);
  SoundTrack(const SoundTrack&) = delete;
  SoundTrack& operator=(const SoundTrack&) = delete;

  // Plays the sound from its start; one still playing is rewound. `began` is told once whether it
  // is heard; a playback that has not begun within the release bound is given up and told false,
  // and so is the caller of a playback that a newer one replaced.
  void play(std::function<void(bool heard)> began);

private:
  void tell(bool heard);
  void onStateChanged(QMediaPlayer::PlaybackState state);
  void onError(const QString& reason);

  QUrl source_;
  std::chrono::milliseconds releaseBound_;
  // Before the player, which uses it until its own end.
  QAudioOutput output_;
  QMediaPlayer player_;
  QTimer end_;
  QTimer giveUp_;
  std::function<void(bool heard)> began_;
};
