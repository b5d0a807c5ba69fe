#pragma once

#include <QObject>
#include <QString>
#include <QVideoFrame>

// Where the camera scanner gets its pictures: the camera in the product, pictures in tests and
// benchmarks.
class FrameSource : public QObject {
  Q_OBJECT
public:
  using QObject::QObject;

  // Takes the device and starts it; answers later with started(), noCamera() or startFailed().
  virtual void start() = 0;
  // Gives the device back, also in the middle of a start-up; safe to call at any time.
  virtual void stop() = 0;
  // The newest picture, invalid while there is none.
  virtual QVideoFrame latestFrame() const = 0;

Q_SIGNALS:
  void started();
  void noCamera();
  void startFailed(const QString& reason);
  // The running device failed or was closed.
  void lost(const QString& reason);
};
