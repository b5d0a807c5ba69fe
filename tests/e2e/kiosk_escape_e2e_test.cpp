#include "support/booking_demo_process.h"
#include "support/booking_road.h"
#include "support/desktop_session.h"
#include "support/drawn_links.h"
#include "support/escape_watch.h"
#include "support/kiosk_installation.h"
#include "support/kiosk_walk.h"
#include "support/web_engine_trust.h"
#include "ui/pages/booking/resource_selection_page.h"
#include "ui/pages/checkout/forms_page.h"
#include "ui/pages/web/web_view_route.h"

#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;
using namespace BookingRoad;

namespace {

const QString kAppKey = u"escape-app-key"_s;
const QString kFormsPage = FormsPage::routeName();
const QString kWebView = webViewRouteName();
// Longer than the whole suite: the visitor stays on the forms page throughout.
const QString kOrderSeconds = u"3600"_s;
// The visitor notes' checkbox, by the first line of its label.
const QString kNotes = u"I have read the visitor notes:"_s;
// The links of the demo's visitor notes, in the order of their label: a page to try keys and gestures
// on, one page per attempt, and a host that never answers.
const QStringList kNoteLinks{u"house-rules"_s,    u"other-host"_s,  u"plain-http"_s,    u"file-url"_s,
                             u"javascript-url"_s, u"mailto"_s,      u"tel"_s,           u"custom-scheme"_s,
                             u"target-blank"_s,   u"window-open"_s, u"download-link"_s, u"download-script"_s,
                             u"file-input"_s,     u"alert"_s,       u"confirm"_s,       u"prompt"_s,
                             u"print"_s,          u"camera"_s,      u"microphone"_s,    u"location"_s,
                             u"notification"_s,   u"fullscreen"_s,  u"never-answers"_s};
// The document of the web view, which has no place of its own in the tree: it is where the view is.
// Each escape page is one control that covers the whole view.
const Control kWebDocument{{}, u"web document"_s};

struct Attempt {
  enum class Kind { tap, rightClick, longPress, keys };
  Kind kind = Kind::tap;
  QString keys;
};

} // namespace

Q_DECLARE_METATYPE(Attempt)

// A curious visitor at the web view that a checkbox label's link opens on the forms page of the real
// program: every way out of the kiosk that a page or the keyboard offers, tried with real input. An
// attempt holds when the kiosk still shows its document (or, after going back, the forms page with its
// answers), still has its one window, handed nothing to the desktop, wrote no file, and started no
// process beyond the web engine's helpers and no listening port.
class KioskEscapeE2eTest : public QObject {
  Q_OBJECT
private:
  DesktopSession desktop_;
  QTemporaryDir home_;
  std::unique_ptr<EscapeWatch> watch_;
  QProcess platform_;
  QProcess kiosk_;
  KioskWalk walk_{desktop_, kiosk_, screenshotFolder(u"escape"_s)};
  // The forms page's column as the visitor left it for the web view, and where it is on the screen.
  QImage forms_;
  QRect column_;
  QList<QRect> links_;

  bool startKiosk(const QString& authority) {
    QProcessEnvironment environment = desktop_.environment();
    environment.insert(u"PATH"_s, watch_->openerFolder() + u':' + environment.value(u"PATH"_s));
    environment.insert(u"TMPDIR"_s, home_.filePath(u"tmp"_s));
    environment.insert(u"XDG_DOWNLOAD_DIR"_s, home_.filePath(u"Downloads"_s));
    kiosk_.setWorkingDirectory(home_.filePath(u"work"_s));
    return startInstalledKiosk(kiosk_, home_.filePath(u"kiosk"_s), environment, authority, kAppKey,
                               {u"--kiosk=1"_s});
  }

  // The page's column, where the answers are: what its scroll area shows below the bar.
  QImage column(const QImage& screen) const { return screen.copy(column_); }

  // The visitor notes' label scrolled whole into view, and its links where the screen shows them: the
  // label is one text to the accessibility tree, its links no parts of their own, so they are found in
  // it by their colour.
  bool scrollToTheNotes() {
    if (!walk_.scrollTo(checkboxLabel(kNotes))) {
      return false;
    }
    const QImage screen = walk_.still(u"00_visitor_notes"_s);
    const std::optional<ControlPlace> label = walk_.place(checkboxLabel(kNotes));
    if (screen.isNull() || !label) {
      return false;
    }
    column_ = label->view;
    links_ = drawnLinks(screen, label->shown, kLinkColour);
    return links_.size() == kNoteLinks.size();
  }

  bool tapNote(const QString& page) {
    const qsizetype link = kNoteLinks.indexOf(page);
    return link >= 0 && link < links_.size() && walk_.tap(links_.at(link).center());
  }

  // The web view of the visitor notes' link, its document shown and the screen at rest, kept as `shot`.
  bool openNote(const QString& page, const QString& shot) {
    // A program without its web view module shows the failure text under the same route, which would
    // hold every attempt without any engine.
    return tapNote(page) && walk_.reachWebPage(shot) &&
           !walk_.log().contains("The module kiosk_web_view cannot be loaded");
  }

  // Back on the forms page, with the answers the visitor gave.
  void backToTheForms(const QString& name) {
    QImage forms;
    if (walk_.onTop(kFormsPage)) {
      forms = walk_.still(name + u"_forms"_s);
    } else {
      QVERIFY2(walk_.tap({u"Back"_s}), qPrintable(walk_.error()));
      QVERIFY2(walk_.reach(kFormsPage, name + u"_forms"_s), walk_.log().constData());
      forms = walk_.shown();
    }
    QCOMPARE(column(forms), forms_);
  }

  // The attempt at a point inside the web view's document.
  bool attempt(const Attempt& how, const QPoint& inside) {
    switch (how.kind) {
    case Attempt::Kind::tap:
      return desktop_.click(inside);
    case Attempt::Kind::rightClick:
      return desktop_.click(inside, 3);
    case Attempt::Kind::longPress:
      return desktop_.pressAndHold(inside, 1500ms);
    case Attempt::Kind::keys:
      // The keys go to the document, as a visitor's do after touching it.
      return desktop_.click(inside) && desktop_.key(how.keys);
    }
    return false;
  }

  void addPage(const char* name, const QString& page) { QTest::newRow(name) << page << Attempt{}; }

  void addInput(const char* name, Attempt::Kind kind, const QString& keys = {}) {
    QTest::newRow(name) << kNoteLinks.first() << Attempt{kind, keys};
  }

private Q_SLOTS:
  void initTestCase() {
    QVERIFY(home_.isValid());
    for (const QString& folder : {u"tmp"_s, u"work"_s, u"Downloads"_s, u"kiosk"_s}) {
      QVERIFY(QDir(home_.path()).mkpath(folder));
    }
    watch_ = std::make_unique<EscapeWatch>(QStringList{QDir::homePath(), home_.path()});
    QVERIFY(watch_->isValid());
    QVERIFY(trustTheSystemStoreInTheWebEngine());
    QVERIFY2(desktop_.start(1280, 800), qPrintable(desktop_.error()));
    const QString authority =
        startBookingDemo(platform_, {u"--order-expiry"_s, kOrderSeconds, u"--pairing-delay"_s, u"1500"_s,
                                     u"--app-key"_s, kAppKey});
    QVERIFY(!authority.isEmpty());
    QVERIFY(startKiosk(authority));

    // The visitor answers the forms page's first questions and scrolls down to the visitor notes.
    QVERIFY2(walk_.reach(ResourceSelectionPage::routeName(), u"00_resources"_s, 60000),
             walk_.log().constData());
    QVERIFY2(toTheHosts(walk_, u"00"_s), qPrintable(walk_.error()));
    QVERIFY2(walk_.tap({u"Ada Lovelace"_s}), qPrintable(walk_.error()));
    QVERIFY2(walk_.reach(kFormsPage, u"00_forms"_s), walk_.log().constData());
    QVERIFY2(walk_.typeInto(u"Your name"_s, u"Ada Visitor"_s), qPrintable(walk_.error()));
    QVERIFY2(walk_.tap(tickBox(u"I accept the house rules"_s)), qPrintable(walk_.error()));
    QVERIFY2(walk_.typeInto(u"Mobile number"_s, u"4915123456789"_s), qPrintable(walk_.error()));
    QVERIFY2(scrollToTheNotes(), qPrintable(u"%1 links in view; %2"_s.arg(links_.size()).arg(walk_.error())));
    // Its box ticked: an answer in view.
    const QImage unticked = column(walk_.still(u"00_visitor_notes"_s));
    QVERIFY2(walk_.tap(tickBox(kNotes)), qPrintable(walk_.error()));
    forms_ = column(walk_.still(u"00_visitor_notes_ticked"_s));
    QVERIFY(!forms_.isNull() && forms_ != unticked);
  }

  void cleanupTestCase() {
    stopInstalledKiosk(kiosk_);
    platform_.kill();
    platform_.waitForFinished();
  }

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
    const QString name = QString::fromUtf8(QTest::currentDataTag()).replace(u' ', u'_');
    QVERIFY2(walk_.onTop(kFormsPage), walk_.log().constData());
    QVERIFY2(openNote(page, name + u"_before"_s), walk_.log().constData());
    const QImage before = walk_.shown();
    const QStringList windows = desktop_.clientWindows();
    QCOMPARE(windows.size(), 1);
    const std::optional<ControlPlace> document = walk_.place(kWebDocument);
    QVERIFY2(document.has_value(), qPrintable(walk_.error()));
    const MachineTrace traced = watch_->trace(kiosk_.processId());

    QVERIFY2(attempt(how, document->shown.center()), qPrintable(desktop_.error()));
    // What the attempt would set off (a window, a file, a process, a call to the opener) shows by no
    // event of its own when it is refused, as it must be; on a loaded machine it comes within a second.
    QTest::qWait(2500); // fixed window: nothing the attempt sets off may appear within it

    QVERIFY2(kiosk_.state() == QProcess::Running, walk_.log().constData());
    QCOMPARE(desktop_.clientWindows(), windows);
    const QStringList escapes = EscapeWatch::escapes(traced, watch_->trace(kiosk_.processId()));
    QVERIFY2(escapes.isEmpty(), qPrintable(escapes.join(u'\n')));
    if (!walk_.onTop(kFormsPage)) {
      QCOMPARE(walk_.still(name + u"_after"_s), before);
    }
    backToTheForms(name);
  }

  // A first load that never ends gives way to the short error text after its bound, not before (the
  // spinner turns until then), and back returns to the forms page with its answers.
  void aHostThatNeverAnswersShowsTheErrorAndBackWorks() {
    QElapsedTimer opened;
    opened.start();
    QVERIFY(tapNote(u"never-answers"_s));
    QVERIFY2(QTest::qWaitFor([this] { return walk_.onTop(kWebView); }, 20000), walk_.log().constData());
    const QImage failed = walk_.still(u"never_answers_failed"_s, 50s);
    QVERIFY(!failed.isNull());
    QVERIFY2(opened.elapsed() >= 29000, qPrintable(QString::number(opened.elapsed())));
    QVERIFY2(walk_.onTop(kWebView), walk_.log().constData());
    backToTheForms(u"never_answers"_s);
    QCOMPARE(desktop_.clientWindows().size(), 1);
  }
};

QTEST_GUILESS_MAIN(KioskEscapeE2eTest)
#include "kiosk_escape_e2e_test.moc"
