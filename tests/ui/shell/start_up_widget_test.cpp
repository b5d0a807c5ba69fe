/*
 * Runs the start-up sequence in this process and checks what its window holds at each stage. An
 * AppContext is built over a temporary folder, a StartUp is given that context and the path of the
 * settings file, and after begin() the test waits in the event loop for the expected content. One
 * path has a fault in the settings and must end on a notice with an error text; the other has an
 * empty file and must reach the shell. For the second path an event filter on the application
 * notes what the window held at its first expose event, which later checks could no longer see.
 */
#include "l10n/l10n.h"
#include "support/recording_brightness.h"
#include "ui/app/app_context.h"
#include "ui/shell/app_shell.h"
#include "ui/shell/kiosk_window.h"
#include "ui/shell/start_up.h"
#include "ui/shell/start_up_notice.h"

#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>

#include <optional>

namespace {
// What the window of the start-up holds when it is first exposed, the moment its first frame is
// painted: the splash's text, or that it is something else.
class FirstExposure : public QObject {
public:
  // The filter sits on the application because the window may not exist yet; it then sees the
  // events of every object in this thread. Only a reference to the start-up is kept, so the
  // start-up must outlive this object.
  explicit FirstExposure(const StartUp& startUp) : startUp_(startUp) { qApp->installEventFilter(this); }
  ~FirstExposure() override { qApp->removeEventFilter(this); }

  // Empty until the first expose event; after that it keeps its value, so later content cannot
  // overwrite it.
  std::optional<QString> shown;

protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    KioskWindow* window = startUp_.window();
    // Expose events go to the QWindow and not to the widget, hence the comparison with
    // windowHandle(). The window is looked up at every event and may still be null.
    if (!shown && event->type() == QEvent::Expose && window && watched == window->windowHandle()) {
      const auto* notice = qobject_cast<StartUpNotice*>(window->content());
      shown = notice ? notice->text() : QStringLiteral("not the splash");
    }
    // The event is only observed and goes on to its receiver.
    return QObject::eventFilter(watched, event);
  }

private:
  const StartUp& startUp_;
};
} // namespace

// The start-up sequence in this process, up to what the window shows when it cannot go on.
class StartUpWidgetTest : public QObject {
  Q_OBJECT
private Q_SLOTS:
  void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

  void aSettingsFaultLeavesAPlainErrorInTheWindowOfTheMode_data() {
    QTest::addColumn<std::optional<QString>>("settings");
    QTest::addColumn<QString>("message");
    // An empty optional means that no file is written at all, which is another case than an empty
    // file.
    QTest::newRow("no settings file")
        << std::optional<QString>() << "its settings file .env is missing beside the program.";
    QTest::newRow("a cloud authority that is no host")
        << std::optional<QString>(QStringLiteral("WEB_AUTHORITY_EU_CLOUD=k\u0094}}\n"))
        << "the configuration file's WEB_AUTHORITY_EU_CLOUD is not a host name with an optional port.";
  }

  void aSettingsFaultLeavesAPlainErrorInTheWindowOfTheMode() {
    QFETCH(std::optional<QString>, settings);
    QFETCH(QString, message);
    const QTemporaryDir folder;
    const QString settingsFile = folder.filePath(QStringLiteral(".env"));
    // The file is closed at the end of this block, so its content is on disk before EnvFile::load
    // reads the same path.
    if (settings) {
      QFile file(settingsFile);
      QVERIFY(file.open(QIODevice::WriteOnly));
      file.write(settings->toUtf8());
    }
    AppContext context(EnvironmentUtils(EnvFile::load(settingsFile)), DeviceInfoService::forThisMachine(),
                       folder.filePath(QStringLiteral("spool")), makePlatformWakeLock(),
                       std::make_unique<RecordingBrightness>());
    StartUp startUp(context, {QStringLiteral("kiosk"), QStringLiteral("--kiosk=0")}, settingsFile);
    startUp.begin();

    const QString failure = QStringLiteral("The terminal cannot start: ") + message;
    // The condition is evaluated again and again while events run, so each step guards the next
    // against null. The text is compared too, because the splash is also a StartUpNotice and the
    // type alone would not tell the two apart.
    QTRY_VERIFY(startUp.window() && qobject_cast<StartUpNotice*>(startUp.window()->content()) &&
                qobject_cast<StartUpNotice*>(startUp.window()->content())->text() == failure);
    KioskWindow& window = *startUp.window();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(window.geometry(), QRect(QPoint(10, 10), QSize(1300, 720)));
    const auto* notice = qobject_cast<StartUpNotice*>(window.content());
    QCOMPARE(notice->text(), failure);
    QVERIFY(notice->isVisible());
    // The notice's geometry is in the window's coordinates, so equality with rect() means it fills
    // the window.
    QCOMPARE(notice->geometry(), window.rect());
  }

  // The first frame is the splash alone: the shell and its first page are built after it.
  void theFirstFrameIsTheSplashAndTheShellComesAfterIt() {
    const QTemporaryDir folder;
    QFile settings(folder.filePath(QStringLiteral(".env")));
    // Opening for writing creates an empty file. It has to exist, since a missing one is a fault
    // of its own, as the data rows above show.
    QVERIFY(settings.open(QIODevice::WriteOnly));
    settings.close();
    AppContext context(EnvironmentUtils(EnvFile::parse({})), DeviceInfoService::forThisMachine(),
                       folder.filePath(QStringLiteral("spool")), makePlatformWakeLock(),
                       std::make_unique<RecordingBrightness>());
    StartUp startUp(context, {QStringLiteral("kiosk"), QStringLiteral("--kiosk=0")}, settings.fileName());
    // Must be in place before begin(), or the first expose event could pass unseen.
    FirstExposure exposure(startUp);
    startUp.begin();

    QTRY_VERIFY(startUp.window() && qobject_cast<AppShell*>(startUp.window()->content()));

    // If no expose event was seen, the optional is still empty and the comparison fails as well.
    QCOMPARE(exposure.shown, std::optional(L10n().appName()));
  }
};

QTEST_MAIN(StartUpWidgetTest)
#include "start_up_widget_test.moc"
