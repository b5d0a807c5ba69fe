/*
 * Takes a scanner through its phases: init() claims the camera and starts the source, whose
 * started() signal sets the capture timer going. Each tick may hand the newest frame to the thread
 * pool, and the answer returns through the future watcher to onDecoded(), which publishes it. The
 * callbacks check the phase first, so a decode that ends after dispose() publishes nothing.
 */
#include "core/services/scan/camera_scanner_service.h"

#include "core/async/spawn.h"
#include "core/foundation/logging.h"
#include "core/services/scan/qr_code_reader.h"

#include <QPromise>
#include <QThreadPool>

#include <stdexcept>

namespace {
// A std::exception becomes "no code" here, so the worker still adds a result and finishes its
// promise.
std::optional<QString> decode(const QVideoFrame& frame) {
  try {
    return readQrCode(luminanceOf(frame));
  } catch (const std::exception& error) {
    qCWarning(lcScan) << "A camera picture could not be decoded:" << error.what();
    return std::nullopt;
  }
}
} // namespace

CameraScannerService::CameraScannerService(std::unique_ptr<FrameSource> source, CameraArbiter& arbiter,
                                           const Clock& clock, CameraScannerTimings timings, QObject* parent)
    : BarcodeScannerService(parent), source_(std::move(source)), arbiter_(arbiter), clock_(clock),
      timings_(timings) {
  captureTimer_.setTimerType(Qt::PreciseTimer);
  captureTimer_.setInterval(timings_.capturePeriod);
  connect(&captureTimer_, &QTimer::timeout, this, &CameraScannerService::capture);
  connect(&decoding_, &QFutureWatcher<std::optional<QString>>::finished, this,
          &CameraScannerService::onDecoded);
  connect(source_.get(), &FrameSource::started, this, &CameraScannerService::onStarted);
  connect(source_.get(), &FrameSource::noCamera, this, &CameraScannerService::onNoCamera);
  connect(source_.get(), &FrameSource::startFailed, this, &CameraScannerService::onStartFailed);
  connect(source_.get(), &FrameSource::lost, this, &CameraScannerService::onLost);
}

CameraScannerService::~CameraScannerService() {
  dispose();
}

void CameraScannerService::init() {
  if (phase_ != Phase::idle) {
    return;
  }
  claim_ = arbiter_.claim();
  if (!claim_) {
    qCInfo(lcScan) << "The camera is in use by another scanner";
    phase_ = Phase::silent;
    return;
  }
  // Set before start(), because a source may answer from within that call, as the camera source
  // does with noCamera().
  phase_ = Phase::starting;
  source_->start();
}

void CameraScannerService::dispose() {
  if (phase_ == Phase::disposed) {
    return;
  }
  phase_ = Phase::disposed;
  captureTimer_.stop();
  if (claim_) {
    arbiter_.release(*claim_);
    claim_.reset();
    source_->stop();
  }
}

void CameraScannerService::onStarted() {
  if (phase_ != Phase::starting) {
    // The start-up ended after the scanner was disposed: its camera goes back at once.
    source_->stop();
    return;
  }
  phase_ = Phase::reading;
  captureTimer_.start();
}

void CameraScannerService::onNoCamera() {
  if (phase_ == Phase::starting) {
    // The claim stays until dispose(), as a started scanner's would.
    qCInfo(lcScan) << "No camera is attached";
    phase_ = Phase::silent;
  }
}

void CameraScannerService::onStartFailed(const QString& reason) {
  if (phase_ != Phase::starting) {
    return;
  }
  phase_ = Phase::silent;
  // The claim goes back now, not at dispose(), so another scanner can take the camera while this
  // one stays silent.
  arbiter_.release(*claim_);
  claim_.reset();
  source_->stop();
  reportDetachedException(
      std::make_exception_ptr(std::runtime_error("The camera did not start: " + reason.toStdString())));
}

void CameraScannerService::onLost(const QString& reason) {
  if (phase_ == Phase::starting || phase_ == Phase::reading) {
    qCWarning(lcScan) << "The camera stopped:" << reason;
    dispose();
  }
}

void CameraScannerService::capture() {
  // If a decode begun at 0 ms takes 500 ms with a 200 ms period, the ticks at 200 and 400 ms are
  // skipped and the one at 600 ms takes the newest frame.
  if (phase_ != Phase::reading || decodeInFlight_) {
    return;
  }
  const QVideoFrame frame = source_->latestFrame();
  if (!frame.isValid()) {
    return;
  }
  decodeInFlight_ = true;
  auto promise = std::make_shared<QPromise<std::optional<QString>>>();
  decoding_.setFuture(promise->future());
  // The task captures the promise and the frame but not the scanner, which may therefore be
  // destroyed while a picture is being decoded.
  QThreadPool::globalInstance()->start([promise, frame] {
    promise->start();
    promise->addResult(decode(frame));
    promise->finish();
  });
}

void CameraScannerService::onDecoded() {
  // Cleared before the early returns; left set, it would block every later capture.
  decodeInFlight_ = false;
  if (phase_ != Phase::reading || decoding_.future().resultCount() == 0) {
    return;
  }
  const std::optional<QString> code = decoding_.result();
  if (!code || isRepeat(*code)) {
    return;
  }
  // Noted before the signal, so a scanner started by a listener already finds the code on hold.
  arbiter_.noteHandled({*code, clock_.now()});
  Q_EMIT scannedCode(*code);
}

bool CameraScannerService::isRepeat(const QString& code) const {
  const std::optional<CameraArbiter::HandledCode>& last = arbiter_.lastHandled();
  return last && last->code == code && clock_.now() - last->at < timings_.repeatHold;
}
