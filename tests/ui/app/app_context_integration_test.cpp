#include "core/async/spawn.h"
#include "core/services/platform/wake_lock.h"
#include "state/session/session_controller.h"
#include "support/process_tree.h"
#include "support/recording_brightness.h"
#include "support/test_app.h"
#include "support/test_bed.h"
#include "ui/app/app_context.h"
#include "ui/app/navigator.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <QTest>

#include <cstring>
#include <memory>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// The part of the resident memory that is the process's own, in kB.
qint64 ownResidentKb() {
  return statusFieldKb(QCoreApplication::applicationPid(), "RssAnon");
}

} // namespace

// The process context as main() builds it, on its own clock, against the fake platform over TLS.
class AppContextIntegrationTest : public QObject {
  Q_OBJECT
private:
  TestBed bed_;

private Q_SLOTS:
  void initTestCase() { QVERIFY(bed_.start()); }

  void init() { QVERIFY(bed_.reset()); }

  // At exit the context goes while a first registration still waits for the secure storage: the
  // registration carries on with the device information and clock it was started with, and ends.
  void aRegistrationUnderWayOutlivesTheContext() {
    QTemporaryDir spool;
    auto context = std::make_unique<AppContext>(
        EnvironmentUtils(EnvFile::parse(bed_.environment())), DeviceInfoService::forThisMachine(),
        spool.path(), makePlatformWakeLock(), std::make_unique<RecordingBrightness>());
    std::weak_ptr<SessionController> session = context->session();

    spawn(context->session()->initDisplayPanel());
    context.reset();

    QTRY_VERIFY_WITH_TIMEOUT(session.expired(), 20000);
    QCOMPARE(bed_.platform().registrations, 1);
    QCOMPARE(bed_.server().requestsTo("POST", QStringLiteral("/api/v1/display-panels")).size(), 1);
  }

  // What a visitor's flow freed goes back to the system when the flow ends with the return to the
  // first page; an allocator keeps it otherwise, and a terminal that runs for months keeps its peaks.
  void theEndOfAFlowGivesWhatItFreedBack() {
    TestApp app(bed_.environment());
    app.navigator().push(new QWidget, u"first"_s);
    app.navigator().push(new QWidget, u"above"_s);
    // A burst of 64 MB in small blocks, every 64th kept, so that the allocator cannot hand the
    // freed pages back at the top of its heap on its own.
    constexpr std::size_t kBlocks = 65536;
    constexpr std::size_t kBlockBytes = 1024;
    std::vector<std::unique_ptr<char[]>> blocks(kBlocks);
    for (auto& block : blocks) {
      block = std::make_unique<char[]>(kBlockBytes);
      std::memset(block.get(), 1, kBlockBytes);
    }
    for (std::size_t i = 0; i < kBlocks; ++i) {
      if (i % 64 != 0) {
        blocks[i].reset();
      }
    }
    const qint64 freedButHeld = ownResidentKb();

    app.navigator().popToFirst();
    QTRY_VERIFY2(ownResidentKb() < freedButHeld - 32 * 1024,
                 qPrintable(u"%1 kB before, %2 kB now"_s.arg(freedButHeld).arg(ownResidentKb())));
  }
};

QTEST_MAIN(AppContextIntegrationTest)
#include "app_context_integration_test.moc"
