// The Qt camera source on the machine itself. Build machines have no camera: there the scanner
// must stay silent without a report; with a camera attached, it starts it and reads pictures.
#include "core/async/spawn.h"
#include "core/services/scan/camera_frame_source.h"
#include "core/services/scan/camera_scanner_service.h"

#include "support/manual_clock.h"

#include <QMediaDevices>
#include <QSignalSpy>
#include <QTest>

class CameraFrameSourceTest : public QObject {
  Q_OBJECT
private Q_SLOTS:
  void aScannerOverTheSystemCameraStartsOrStaysSilent() {
    int reports = 0;
    setDetachedExceptionHandler([&reports](std::exception_ptr) { ++reports; });
    CameraArbiter arbiter;
    ManualClock clock;
    auto owned = std::make_unique<CameraFrameSource>();
    CameraFrameSource* source = owned.get();
    QSignalSpy noCamera(source, &FrameSource::noCamera);
    QSignalSpy started(source, &FrameSource::started);
    QSignalSpy failed(source, &FrameSource::startFailed);
    CameraScannerService scanner(std::move(owned), arbiter, clock, CameraScannerTimings{});

    scanner.init();

    QTRY_VERIFY_WITH_TIMEOUT(!noCamera.isEmpty() || !started.isEmpty() || !failed.isEmpty(), 20000);
    if (QMediaDevices::videoInputs().isEmpty()) {
      QCOMPARE(noCamera.size(), 1);
      QCOMPARE(reports, 0);
    } else if (!started.isEmpty()) {
      QTRY_VERIFY_WITH_TIMEOUT(source->latestFrame().isValid(), 20000);
    }
    scanner.dispose();
    QVERIFY(arbiter.isFree());
    QVERIFY(!source->latestFrame().isValid());
    setDetachedExceptionHandler({});
  }
};

QTEST_GUILESS_MAIN(CameraFrameSourceTest)
#include "camera_frame_source_integration_test.moc"
