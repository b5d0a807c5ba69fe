#pragma once

#include <QImage>
#include <QObject>

#include <QCoro/QCoroTask>

// One video of the platform's player, for one address. The player that owns it calls initialize()
// once and, after that succeeded, the controls; release() ends it for good (a release during the
// initialisation ends it as a failure) and every call afterwards does nothing.
class VideoBackend : public QObject {
  Q_OBJECT
public:
  ~VideoBackend() override = default;

  // True once the video can play; false when it cannot (no back end, bad address, no answer in time).
  virtual QCoro::Task<bool> initialize() = 0;
  virtual void setVolume(qreal volume) = 0;
  virtual void setLooping(bool looping) = 0;
  virtual void play() = 0;
  virtual QCoro::Task<> pause() = 0;
  virtual void release() = 0;
  // The picture to show now; null before the first.
  virtual QImage frame() const = 0;

Q_SIGNALS:
  void frameChanged();
};
