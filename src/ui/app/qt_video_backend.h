#pragma once

#include "ui/kit/media/video_backend.h"

#include <QPointer>
#include <QTimer>
#include <QUrl>
#include <QVideoFrame>

#include <chrono>
#include <optional>

class QAudioOutput;
class QMediaPlayer;
class QNetworkAccessManager;
class QVideoSink;

// A video through Qt Multimedia. The media player is made only once the video's host answered a
// first request of the initialisation: a player holds megabytes of the media framework, some for
// good, which a host that never answers must not cost. The initialisation ends within its time-out
// whatever the host or the back end does. Frames arrive through a
// video sink, so the picture can be drawn by the widget itself on any platform plugin. Without
// volume there is no audio output at all, so machines without a sound device play too.
class QtVideoBackend : public VideoBackend {
  Q_OBJECT
public:
  QtVideoBackend(QUrl url, std::chrono::milliseconds initializationTimeout);

  QCoro::Task<bool> initialize() override;
  void setVolume(qreal volume) override;
  void setLooping(bool looping) override;
  void play() override;
  QCoro::Task<> pause() override;
  void release() override;
  QImage frame() const override;

Q_SIGNALS:
  // The initialisation is over, whichever way.
  void settled();

private:
  void askHost();
  void startPlayer();
  void settle(bool ready);

  QUrl url_;
  QTimer timeout_;
  QNetworkAccessManager* network_ = nullptr;
  QPointer<QMediaPlayer> player_;
  QVideoSink* sink_ = nullptr;
  QAudioOutput* audio_ = nullptr;
  QVideoFrame frame_;
  std::optional<bool> ready_;
  bool released_ = false;
};
