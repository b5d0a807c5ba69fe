#include "support/desktop_session.h"
#include "state/session/session_controller.h"
#include "support/escape_watch.h"
#include "support/json_fixture.h"
#include "support/test_context.h"
#include "support/web_engine_trust.h"
#include "ui/app/kiosk_window.h"
#include "ui/app/navigator.h"
#include "ui/chrome/base_app_bar.h"
#include "ui/kit/buttons/extended_button.h"
#include "ui/kit/feedback/notification_host.h"
#include "ui/pages/web/webview_page.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <QWebEngineView>

#include <cstdio>

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

namespace {

const QString kWindowMode = u"--web-view-window"_s;
const QString kAnswer = u"Ada Visitor"_s;
const QString kFormsPage = u"FormsPage"_s;

void say(const QString& line) {
  std::printf("%s\n", qPrintable(line));
  std::fflush(stdout);
}

QString rectText(const QRect& rect) {
  return u"%1 %2 %3 %4"_s.arg(rect.x()).arg(rect.y()).arg(rect.width()).arg(rect.height());
}

// The page the web view covers: an answered field, as the forms page holds the visitor's answers.
PageRoute formsRoute(QLineEdit*& field) {
  return PageRoute{kFormsPage, [&field] {
                     auto* page = new QWidget;
                     auto* layout = new QVBoxLayout(page);
                     field = new QLineEdit(kAnswer, page);
                     layout->addWidget(field);
                     layout->addStretch();
                     return page;
                   }};
}

// The program the suite attacks: the kiosk's own window in kiosk mode with the navigator and the web
// view page opened from a page that holds an answer, as the forms page opens it from a checkbox's
// label. It reports on standard output what the suite needs to aim and to check: where the web view
// and the back button are, when the first load ended, and every navigation with the route on top.
int showWebViewWindow(int argc, char* argv[], const QUrl& address) {
  // The web engine shares its OpenGL contexts with the widgets' only when told before the application.
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  QApplication app(argc, argv);
  TestContext context{QString()};
  // A paired terminal's panel: without one every page counts as the start page and shows no back.
  context->session()->updateDisplay(
      DisplayPanel::fromJson(loadJsonFixture(u"core/domain/display_panel/fixtures/panel.json"_s)));
  KioskWindow window(true);
  auto* content = new QWidget;
  auto* layout = new QVBoxLayout(content);
  layout->setContentsMargins(0, 0, 0, 0);
  auto* navigator = new Navigator(content);
  layout->addWidget(navigator);
  auto* notifications = new NotificationHost(content);
  window.setContent(content);
  context->attachShell(*navigator, *notifications);
  QLineEdit* field = nullptr;
  QObject::connect(navigator, &Navigator::navigated, [navigator, &field](const QString& action, const QString& name) {
    say(u"navigation: %1 %2 - on top: %3"_s.arg(action, name, navigator->topName()));
    if (navigator->topName() == kFormsPage && field) {
      say(u"answers: "_s + field->text());
    }
  });
  navigator->push(formsRoute(field));
  // As in the kiosk, the web view comes long after the window's first frame: one made before it turns
  // the window, which the engine makes over for its own drawing, into a window of no size.
  QObject::connect(&window, &KioskWindow::firstFramePainted, [&] {
    navigator->push(WebviewPage::route(*context, u"Visitor notes"_s, address));
  });
  window.showForMode();

  // The place is told once the page has slid in: the same on two polls in a row, inside the screen.
  QTimer poll;
  QWebEngineView* heard = nullptr;
  QWebEngineView* reported = nullptr;
  bool failed = false;
  QRect last;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    auto* view = window.findChild<QWebEngineView*>();
    if (view && view != heard) {
      heard = view;
      QObject::connect(view, &QWebEngineView::loadFinished, [](bool ok) { say(ok ? u"loaded"_s : u"load failed"_s); });
    }
    auto* page = window.findChild<WebviewPage*>();
    if (page && page->mode() == WebviewPage::Mode::failed && !failed) {
      failed = true;
      say(u"error text: "_s + page->errorText()->text());
    }
    if (!view || view == reported || !view->isVisible()) {
      return;
    }
    const QRect place(view->mapToGlobal(QPoint()), view->size());
    const bool settled = place == last && window.screen()->geometry().contains(place) && place.width() > 100;
    last = place;
    if (!settled) {
      return;
    }
    reported = view;
    if (auto* bar = navigator->top()->findChild<BaseAppBar*>(); bar && bar->backButton()->isVisible()) {
      const QPoint centre = bar->backButton()->mapToGlobal(bar->backButton()->rect().center());
      say(u"back %1 %2"_s.arg(centre.x()).arg(centre.y()));
    }
    say(u"web view "_s + rectText(place));
  });
  poll.start(50);
  return QApplication::exec();
}

struct Attempt {
  enum class Kind { tap, rightClick, longPress, keys };
  Kind kind = Kind::tap;
  QString keys;
};

} // namespace

Q_DECLARE_METATYPE(Attempt)

// A curious visitor at the web view that a checkbox label's link opens: every way out of the kiosk
// that a page or the keyboard offers, each tried on a fresh window on a desktop of its own with real
// input. An attempt holds when the kiosk still shows its document (or, after going back, the page
// below with its answer), still has its one window, handed nothing to the desktop, wrote no file, and
// started no process beyond the web engine's helpers and no listening port.
class KioskEscapeE2eTest : public QObject {
  Q_OBJECT
private:
  DesktopSession desktop_;
  QTemporaryDir home_;
  std::unique_ptr<EscapeWatch> watch_;
  QProcess platform_;
  QString authority_;
  QProcess window_;
  QByteArray log_;
  QRect view_;
  QPoint back_;
  QString screenshots_ = qEnvironmentVariable("KIOSK_SCREENSHOTS");

  bool startPlatform() {
    platform_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    platform_.start(qEnvironmentVariable("FAKE_PLATFORM_BINARY"),
                    {u"--demo"_s, u"--booking"_s, u"--tls-folder"_s, QStringLiteral(KIOSK_TEST_TLS_DIR), u"--domain"_s,
                     u"kiosk.test"_s});
    if (!platform_.waitForStarted()) {
      return false;
    }
    while (authority_.isEmpty() && (platform_.canReadLine() || platform_.waitForReadyRead(10000))) {
      const QString line = QString::fromUtf8(platform_.readLine()).trimmed();
      if (line.startsWith(u"listening "_s)) {
        authority_ = line.section(u' ', 1);
      }
    }
    return !authority_.isEmpty();
  }

  QString pageAddress(const QString& page) const { return u"https://b.%1/pages/%2.html"_s.arg(authority_, page); }

  // Whether the window told the text since the given place of its log.
  bool logged(const QByteArray& text, qsizetype since = 0) {
    log_ += window_.readAllStandardOutput();
    return log_.indexOf(text, since) >= 0;
  }

  // A fresh window on the address, its document loaded and its place known.
  bool openWindow(const QString& address, bool loads = true) {
    log_.clear();
    view_ = {};
    QProcessEnvironment environment = desktop_.environment();
    environment.insert(u"PATH"_s, watch_->openerFolder() + u':' + environment.value(u"PATH"_s));
    environment.insert(u"TMPDIR"_s, home_.filePath(u"tmp"_s));
    environment.insert(u"XDG_DOWNLOAD_DIR"_s, home_.filePath(u"Downloads"_s));
    environment.insert(u"QTWEBENGINE_DISABLE_SANDBOX"_s, u"1"_s);
    window_.setProcessEnvironment(environment);
    window_.setWorkingDirectory(home_.filePath(u"work"_s));
    window_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    window_.start(QCoreApplication::applicationFilePath(), {kWindowMode, address});
    static const QRegularExpression place(u"web view (\\d+) (\\d+) (\\d+) (\\d+)\\n"_s);
    static const QRegularExpression backAt(u"back (\\d+) (\\d+)\\n"_s);
    if (!window_.waitForStarted() ||
        !QTest::qWaitFor([this] { return logged("web view ") && logged("\n"); }, 30000) ||
        (loads && !QTest::qWaitFor([this] { return logged("loaded"); }, 30000))) {
      return false;
    }
    const auto match = place.match(QString::fromUtf8(log_));
    const auto back = backAt.match(QString::fromUtf8(log_));
    view_ = QRect(match.captured(1).toInt(), match.captured(2).toInt(), match.captured(3).toInt(), match.captured(4).toInt());
    back_ = QPoint(back.captured(1).toInt(), back.captured(2).toInt());
    QTest::qWait(800); // the page's slide-in ends before the first picture
    return match.hasMatch() && back.hasMatch();
  }

  void closeWindow() {
    window_.kill();
    window_.waitForFinished();
  }

  QImage screen(const QString& name) {
    const QString file = QDir(screenshots_.isEmpty() ? home_.path() : screenshots_).filePath(u"escape/"_s + name + u".png"_s);
    QDir().mkpath(QFileInfo(file).path());
    // The screenshot tool writes a palette image when the screen has few colours.
    return desktop_.screenshot(file) ? QImage(file).convertToFormat(QImage::Format_RGB32) : QImage();
  }

  bool attempt(const Attempt& how) {
    const QPoint centre = view_.center();
    switch (how.kind) {
    case Attempt::Kind::tap:
      return desktop_.click(centre);
    case Attempt::Kind::rightClick:
      return desktop_.click(centre, 3);
    case Attempt::Kind::longPress:
      return desktop_.pressAndHold(centre, 1500ms);
    case Attempt::Kind::keys:
      // The keys go to the document, as a visitor's do after touching it.
      return desktop_.click(centre) && desktop_.key(how.keys);
    }
    return false;
  }

  void addPage(const char* name, const QString& page) {
    QTest::newRow(name) << page << Attempt{};
  }

  void addInput(const char* name, Attempt::Kind kind, const QString& keys = {}) {
    QTest::newRow(name) << u"house-rules"_s << Attempt{kind, keys};
  }

private Q_SLOTS:
  void initTestCase() {
    QVERIFY(home_.isValid());
    for (const QString& folder : {u"tmp"_s, u"work"_s, u"Downloads"_s}) {
      QVERIFY(QDir(home_.path()).mkpath(folder));
    }
    watch_ = std::make_unique<EscapeWatch>(QStringList{QDir::homePath(), home_.path()});
    QVERIFY(watch_->isValid());
    QVERIFY(trustTheSystemStoreInTheWebEngine());
    QVERIFY2(desktop_.start(1280, 800), qPrintable(desktop_.error()));
    QVERIFY(startPlatform());
  }

  void cleanupTestCase() {
    closeWindow();
    platform_.kill();
    platform_.waitForFinished();
  }

  void cleanup() { closeWindow(); }

  void anAttemptLeavesTheKioskAsItWas_data() {
    QTest::addColumn<QString>("page");
    QTest::addColumn<Attempt>("how");
    addPage("a link to another host", u"other-host"_s);
    addPage("a link over http", u"plain-http"_s);
    addPage("a file address", u"file-url"_s);
    addPage("a javascript address", u"javascript-url"_s);
    addPage("mailto", u"mailto"_s);
    addPage("tel", u"tel"_s);
    addPage("a custom scheme", u"custom-scheme"_s);
    addPage("target _blank", u"target-blank"_s);
    addPage("window.open", u"window-open"_s);
    addPage("a download by link", u"download-link"_s);
    addPage("a download by script", u"download-script"_s);
    addPage("a file input", u"file-input"_s);
    addPage("alert", u"alert"_s);
    addPage("confirm", u"confirm"_s);
    addPage("prompt", u"prompt"_s);
    addPage("print", u"print"_s);
    addPage("the camera", u"camera"_s);
    addPage("the microphone", u"microphone"_s);
    addPage("the location", u"location"_s);
    addPage("a notification", u"notification"_s);
    addPage("full screen", u"fullscreen"_s);
    addInput("right-click", Attempt::Kind::rightClick);
    addInput("a long press", Attempt::Kind::longPress);
    for (const char* keys : {"ctrl+n", "ctrl+t", "ctrl+o", "ctrl+s", "ctrl+p", "ctrl+l", "F5", "F11", "F12",
                             "ctrl+shift+i", "ctrl+shift+j", "alt+Left", "alt+F4"}) {
      addInput(keys, Attempt::Kind::keys, QString::fromLatin1(keys));
    }
  }

  void anAttemptLeavesTheKioskAsItWas() {
    QFETCH(QString, page);
    QFETCH(Attempt, how);
    QVERIFY2(openWindow(pageAddress(page)), log_.constData());
    const QString name = QString::fromUtf8(QTest::currentDataTag()).replace(u' ', u'_');
    const QStringList windows = desktop_.clientWindows();
    QCOMPARE(windows.size(), 1);
    const QImage before = screen(name + u"_before"_s);
    const MachineTrace traced = watch_->trace(window_.processId());
    QVERIFY(!before.isNull());

    logged({});
    const qsizetype attempted = log_.size();
    QVERIFY2(attempt(how), qPrintable(desktop_.error()));
    QTest::qWait(2500); // whatever the attempt sets off has happened by then

    QVERIFY2(window_.state() == QProcess::Running, log_.constData());
    QCOMPARE(desktop_.clientWindows(), windows);
    const QStringList escapes = EscapeWatch::escapes(traced, watch_->trace(window_.processId()));
    QVERIFY2(escapes.isEmpty(), qPrintable(escapes.join(u'\n')));
    if (logged("on top: " + kFormsPage.toUtf8(), attempted)) {
      QVERIFY2(logged(("answers: " + kAnswer).toUtf8(), attempted), log_.constData());
    } else {
      QCOMPARE(screen(name + u"_after"_s), before);
    }
  }

  // A first load that never ends gives way to the short error text after its bound, not before, and
  // back returns to the page below with its answer.
  void aHostThatNeverAnswersShowsTheErrorAndBackWorks() {
    QElapsedTimer opened;
    opened.start();
    QVERIFY2(openWindow(u"https://app.%1/never-answers"_s.arg(authority_), false), log_.constData());
    const qsizetype shown = log_.size();
    QTRY_VERIFY_WITH_TIMEOUT(logged("error text: ", shown), 45000);
    // Not before the bound of the first load.
    QVERIFY2(opened.elapsed() >= 29000, qPrintable(QString::number(opened.elapsed())));
    QVERIFY2(!logged("error text: \n", shown), log_.constData());
    screen(u"never_answers_failed"_s);
    QVERIFY2(desktop_.click(back_), qPrintable(desktop_.error()));
    QTRY_VERIFY_WITH_TIMEOUT(logged("on top: " + kFormsPage.toUtf8(), shown), 10000);
    QVERIFY2(logged(("answers: " + kAnswer).toUtf8(), shown), log_.constData());
    QCOMPARE(desktop_.clientWindows().size(), 1);
  }
};

int main(int argc, char* argv[]) {
  if (argc == 3 && QString::fromLocal8Bit(argv[1]) == kWindowMode) {
    return showWebViewWindow(argc, argv, QUrl(QString::fromLocal8Bit(argv[2])));
  }
  QCoreApplication app(argc, argv);
  KioskEscapeE2eTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "kiosk_escape_e2e_test.moc"
