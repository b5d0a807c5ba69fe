#pragma once

#include "ui/kit/media/video_backend.h"

#include <QUrl>

#include <optional>

// A video without a player behind it, for machines without a media back end or a sound device: it
// records what it is asked to do, and its initialisation ends only when the test says so, also after
// a release, the way a real back end may answer late.
class FakeVideoBackend : public VideoBackend {
  Q_OBJECT
public:
  explicit FakeVideoBackend(QUrl url) : url_(std::move(url)) {}

  QCoro::Task<bool> initialize() override;
  void setVolume(qreal volume) override { volume_ = volume; }
  void setLooping(bool looping) override { looping_ = looping; }
  void play() override { playing_ = true; }
  QCoro::Task<> pause() override;
  void release() override { released_ = true; }
  QImage frame() const override { return frame_; }

  // Ends the initialisation as a success or a failure.
  void finishInitialization(bool ready);
  // Shows a picture as the current frame.
  void showFrame(const QImage& frame);

  const QUrl& url() const { return url_; }
  bool isInitializing() const { return initializing_; }
  std::optional<qreal> volume() const { return volume_; }
  bool isLooping() const { return looping_; }
  bool isPlaying() const { return playing_; }
  int pauses() const { return pauses_; }
  bool isReleased() const { return released_; }

Q_SIGNALS:
  void initializationFinished(bool ready);

private:
  QUrl url_;
  QImage frame_;
  std::optional<qreal> volume_;
  bool initializing_ = false;
  bool looping_ = false;
  bool playing_ = false;
  int pauses_ = 0;
  bool released_ = false;
};
