#pragma once

#include "core/services/scan/frame_source.h"

#include <QCamera>
#include <QMediaCaptureSession>
#include <QVideoSink>

// The first camera of the system, as close to 1280 × 720 as it offers, without sound.
class CameraFrameSource final : public FrameSource {
  Q_OBJECT
public:
  explicit CameraFrameSource(QObject* parent = nullptr);
  ~CameraFrameSource() override;

  void start() override;
  void stop() override;
  QVideoFrame latestFrame() const override { return latest_; }

private:
  void onActiveChanged(bool active);
  void onError(QCamera::Error error, const QString& description);

  QMediaCaptureSession session_;
  QVideoSink sink_;
  // Deleted later: it may be the sender of the signal that stops it.
  QCamera* camera_ = nullptr;
  QVideoFrame latest_;
  bool running_ = false;
};
