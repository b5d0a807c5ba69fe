/*
 * Drives the system's first camera and turns its state changes into the source's signals. Frames
 * flow from the camera through the capture session into the sink, and the newest is kept while the
 * camera runs. The running_ flag tells a failed start-up from the loss of a running camera.
 */
#include "core/services/scan/camera_frame_source.h"

#include <QCameraDevice>
#include <QMediaDevices>

#include <cstdlib>
#include <optional>
#include <tuple>

namespace {
constexpr qint64 wantedPixels = 1280 * 720;
constexpr float wantedFrameRate = 24.0F;

// The format nearest to 720p; among equals one that keeps 24 pictures a second.
std::optional<QCameraFormat> preferredFormat(const QCameraDevice& device) {
  std::optional<QCameraFormat> best;
  // Tuples compare from the left and false sorts before true: 1280 × 720 at 30 pictures a second
  // ranks (0, false) and beats the same size at 15, which ranks (0, true).
  auto rank = [](const QCameraFormat& format) {
    const qint64 pixels = qint64(format.resolution().width()) * format.resolution().height();
    return std::make_tuple(std::llabs(pixels - wantedPixels), format.maxFrameRate() < wantedFrameRate);
  };
  for (const QCameraFormat& format : device.videoFormats()) {
    if (!best || rank(format) < rank(*best)) {
      best = format;
    }
  }
  return best;
}
} // namespace

CameraFrameSource::CameraFrameSource(QObject* parent) : FrameSource(parent) {
  session_.setVideoSink(&sink_);
  connect(&sink_, &QVideoSink::videoFrameChanged, this, [this](const QVideoFrame& frame) {
    // A frame delivered after stop() would otherwise bring back the picture just cleared.
    if (running_) {
      latest_ = frame;
    }
  });
}

CameraFrameSource::~CameraFrameSource() {
  stop();
}

void CameraFrameSource::start() {
  if (camera_) {
    return;
  }
  const QList<QCameraDevice> devices = QMediaDevices::videoInputs();
  if (devices.isEmpty()) {
    Q_EMIT noCamera();
    return;
  }
  camera_ = new QCamera(devices.first(), this);
  if (const auto format = preferredFormat(devices.first())) {
    camera_->setCameraFormat(*format);
  }
  connect(camera_, &QCamera::activeChanged, this, &CameraFrameSource::onActiveChanged);
  connect(camera_, &QCamera::errorOccurred, this, &CameraFrameSource::onError);
  session_.setCamera(camera_);
  camera_->start();
}

void CameraFrameSource::stop() {
  running_ = false;
  latest_ = QVideoFrame();
  if (!camera_) {
    return;
  }
  // Disconnected first, so that stopping the camera does not come back as a loss or an error.
  camera_->disconnect(this);
  session_.setCamera(nullptr);
  camera_->stop();
  camera_->deleteLater();
  camera_ = nullptr;
}

void CameraFrameSource::onActiveChanged(bool active) {
  if (active && !running_) {
    running_ = true;
    Q_EMIT started();
  } else if (!active && running_) {
    running_ = false;
    Q_EMIT lost(QStringLiteral("the camera was closed"));
  }
}

void CameraFrameSource::onError(QCamera::Error error, const QString& description) {
  if (error == QCamera::NoError) {
    return;
  }
  if (running_) {
    // Cleared before the signal, so that the camera turning inactive after the error does not
    // report the loss a second time.
    running_ = false;
    Q_EMIT lost(description);
  } else {
    Q_EMIT startFailed(description);
  }
}
