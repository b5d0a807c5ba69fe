/*
 * Runs the start-up sequence inside the test process with a settings path that leads nowhere, and
 * checks that it ends in a window with a readable error. The context is built on a temporary
 * folder and a recording brightness, so it works on neither a real spool nor the screen.
 */
#include "support/recording_brightness.h"
#include "ui/app/app_context.h"
#include "ui/app/kiosk_window.h"
#include "ui/app/start_up.h"
#include "ui/app/start_up_notice.h"

#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

// The start-up sequence in this process, up to what the window shows when it cannot go on.
class StartUpWidgetTest : public QObject {
  Q_OBJECT
private Q_SLOTS:
  // Sends the standard locations to test directories, so that a run does not touch the user's own
  // settings and data.
  void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

  void aMissingSettingsFileLeavesAPlainErrorInTheWindowOfTheMode() {
    const QTemporaryDir folder;
    AppContext context(EnvironmentUtils(EnvFile::parse({})), DeviceInfoService::forThisMachine(),
                       folder.filePath(QStringLiteral("spool")), makePlatformWakeLock(),
                       std::make_unique<RecordingBrightness>());
    // The folder is new and empty, so this path names a file that does not exist. That is the
    // condition under test.
    StartUp startUp(context, {QStringLiteral("kiosk"), QStringLiteral("--kiosk=0")},
                    folder.filePath(QStringLiteral(".env")));
    startUp.begin();

    // The window is null until start-up has made it, so it is checked first, and the content is
    // asked for once it is there.
    QTRY_VERIFY(startUp.window() && qobject_cast<StartUpNotice*>(startUp.window()->content()));
    KioskWindow& window = *startUp.window();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // With --kiosk=0 the error comes in the ordinary window of fixed place and size, not in a
    // full-screen one.
    QCOMPARE(window.geometry(), QRect(QPoint(10, 10), QSize(1300, 720)));
    const auto* notice = qobject_cast<StartUpNotice*>(window.content());
    QCOMPARE(notice->text(), QStringLiteral("The terminal cannot start: its settings file .env is missing beside the program."));
    QVERIFY(notice->isVisible());
    QCOMPARE(notice->geometry(), window.rect());
  }
};

QTEST_MAIN(StartUpWidgetTest)
#include "start_up_widget_test.moc"
