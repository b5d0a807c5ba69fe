#pragma once

#include "core/foundation/clock.h"
#include "core/services/scan/barcode_scanner_service.h"
#include "core/services/scan/camera_arbiter.h"
#include "core/services/scan/camera_scanner_timings.h"
#include "core/services/scan/frame_source.h"

#include <QFutureWatcher>
#include <QTimer>

#include <memory>
#include <optional>

// Reads QR codes from a camera. At every capture period the newest picture is decoded on a worker
// thread, one at a time; pictures that come while one is decoded are never looked at. One scanner of
// the process holds the camera (the arbiter says which); a scanner that finds it taken, finds no
// camera or fails to start it stays silent, and one whose camera fails or closes disposes itself.
// A code equal to the last one a scanner of the arbiter published is left alone for the repeat hold:
// it is still in front of the camera, also when the page that handled it starts a new scanner.
// Reading again takes a new scanner.
class CameraScannerService final : public BarcodeScannerService {
  Q_OBJECT
public:
  CameraScannerService(std::unique_ptr<FrameSource> source, CameraArbiter& arbiter, const Clock& clock,
                       CameraScannerTimings timings, QObject* parent = nullptr);
  ~CameraScannerService() override;

  void init() override;
  void dispose() override;

private:
  enum class Phase { idle, starting, reading, silent, disposed };

  void onStarted();
  void onNoCamera();
  void onStartFailed(const QString& reason);
  void onLost(const QString& reason);
  void capture();
  void onDecoded();
  bool isRepeat(const QString& code) const;

  std::unique_ptr<FrameSource> source_;
  CameraArbiter& arbiter_;
  const Clock& clock_;
  CameraScannerTimings timings_;
  QTimer captureTimer_;
  QFutureWatcher<std::optional<QString>> decoding_;
  bool decodeInFlight_ = false;
  std::optional<CameraArbiter::Token> claim_;
  Phase phase_ = Phase::idle;
};
