/*
 * Drives the web page with the real engine against a local HTTPS test server. A typical test sets
 * the server's answers, opens an address through open(), waits for the page's mode or title, then
 * taps the engine's widget. It reads the outcome from the title, a script value, the refused
 * signal or the server's request log, while UrlRecorder catches links handed to the system.
 * Answers must be set before open(), because the load starts there. The server and the recorder
 * are shared by the tests and reset before each one.
 */
#include "state/session/session_controller.h"
#include "support/fixture_panel.h"
#include "support/placeholder_page.h"
#include "support/test_app.h"
#include "support/test_bed.h"
#include "support/web_engine_for_tests.h"
#include "support/webview_page_of.h"
#include "ui/app/navigator.h"
#include "ui/chrome/activity_timeout.h"
#include "ui/chrome/base_app_bar.h"
#include "ui/chrome/home_button.h"
#include "ui/chrome/language_button.h"
#include "ui/chrome/region_button.h"
#include "ui/kit/buttons/extended_button.h"
#include "ui/pages/checkout/forms_page.h"
#include "ui/pages/web/web_view_route.h"
#include "ui/web_view/hardened_web_page.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QWebEngineProfile>
#include <QWebEngineView>

#include <memory>
#include <optional>

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

// Lets the enum travel in a QVariant, which both the test data columns and the recorded signal
// arguments need.
Q_DECLARE_METATYPE(WebRefusal)

namespace {

// Records what the system would have been asked to open.
class UrlRecorder : public QObject {
  Q_OBJECT
public:
  QList<QUrl> opened;
public Q_SLOTS:
  // QDesktopServices finds this slot by the string "open", so a rename here compiles but breaks
  // the handlers.
  void open(const QUrl& url) { opened.append(url); }
};

// A document whose whole window is one target, so a click anywhere hits it.
QByteArray fullPage(const QByteArray& inside, const QByteArray& script = {}) {
  // The title "start" is the baseline that tests compare against to see whether a script ran. The
  // script comes after the inside markup, so it can find those elements, but scripts within that
  // markup run before its functions exist.
  return "<!doctype html><html><head><title>start</title><style>"
         "html,body{margin:0;height:100%}.all{display:block;position:fixed;left:0;top:0;width:100%;height:"
         "100%}"
         "</style></head><body>" +
         inside + "<script>" + script + "</script></body></html>";
}

} // namespace

// Qt Test runs the private slots in order, once for each row of the matching _data function. The
// helpers at the end are plain private functions, so they are not taken for tests.
class WebviewPageTest : public QObject {
  Q_OBJECT
private Q_SLOTS:
  void initTestCase() {
    // Registers the type at run time as well, for the spy that names the signal by a string.
    qRegisterMetaType<WebRefusal>();
    QVERIFY(bed_.start());
    // From here on QDesktopServices::openUrl calls the recorder for these schemes instead of
    // starting a program, so a link that leaves the page is seen and has no effect on the machine.
    QDesktopServices::setUrlHandler(u"kioskapp"_s, &recorder_, "open");
    QDesktopServices::setUrlHandler(u"mailto"_s, &recorder_, "open");
    QDesktopServices::setUrlHandler(u"http"_s, &recorder_, "open");
  }

  // Runs before every test and every data row, so a recorded link belongs to the current row
  // alone.
  void init() {
    QVERIFY(bed_.reset());
    recorder_.opened.clear();
  }

  // The handlers keep a pointer to recorder_, so they are removed while it still exists.
  void cleanupTestCase() {
    QDesktopServices::unsetUrlHandler(u"kioskapp"_s);
    QDesktopServices::unsetUrlHandler(u"mailto"_s);
    QDesktopServices::unsetUrlHandler(u"http"_s);
  }

  // The target is on another host, b.kiosk.test, which shows that the first load may change hosts
  // as long as it stays on https.
  void aRedirectOfTheFirstLoadIsFollowed() {
    bed_.server().setAnswer("GET", u"/web/start"_s,
                            FakeAnswer::redirect(address(u"/web/target"_s, u"b."_s).toEncoded()));
    bed_.server().setAnswer("GET", u"/web/target"_s, FakeAnswer::html(fullPage("<p>terms</p>")));
    TestApp app(bed_.environment());
    WebviewPage* page = open(app, u"Terms of use"_s, address(u"/web/start"_s));
    QTRY_COMPARE_WITH_TIMEOUT(page->mode(), WebviewPage::Mode::loaded, 20000);
    QCOMPARE(page->view()->url(), address(u"/web/target"_s, u"b."_s));
    QVERIFY(!page->overlay()->isVisible());
    // The title shows on every screen class, beside back and the printer warning only.
    QCOMPARE(page->appBar()->title()->text(), u"Terms of use"_s);
    QCOMPARE(page->appBar()->titleOpacityTarget(), 1.0);
    QTRY_VERIFY(page->appBar()->backButton()->isVisible());
    QVERIFY(!page->appBar()->settingsButton()->isVisible());
    QVERIFY(!page->appBar()->regionButton()->isVisible());
    // The bar may have no home button at all, so the pointer is tested before its visibility.
    QVERIFY(!page->appBar()->homeButton() || !page->appBar()->homeButton()->isVisible());
    QVERIFY(!page->appBar()->languageButton()->isVisible());
    // An off-the-record profile keeps its cookies and cache in memory, not on disk.
    QVERIFY(page->webPage()->profile()->isOffTheRecord());
    QCOMPARE(page->view()->contextMenuPolicy(), Qt::NoContextMenu);
  }

  // The redirect keeps the host and port and drops only to http. The page must then fail, hand
  // nothing to the system and send no request for the plain address.
  void aRedirectAwayFromHttpsIsRefused() {
    bed_.server().setAnswer(
        "GET", u"/web/start"_s,
        FakeAnswer::redirect("http://kiosk.test:" + QByteArray::number(bed_.server().port()) + "/web/plain"));
    TestApp app(bed_.environment());
    WebviewPage* page = open(app, u"Terms"_s, address(u"/web/start"_s));
    QTRY_COMPARE_WITH_TIMEOUT(page->mode(), WebviewPage::Mode::failed, 20000);
    QVERIFY(page->errorText()->isVisible());
    QVERIFY(recorder_.opened.isEmpty());
    QVERIFY(bed_.server().requestsTo("GET", u"/web/plain"_s).isEmpty());
  }

  void anAddressThatIsNotHttpsIsNeverLoaded_data() {
    QTest::addColumn<QUrl>("url");
    QTest::newRow("http") << QUrl(u"http://kiosk.test/web/start"_s);
    QTest::newRow("file") << QUrl(u"file:///etc/hostname"_s);
    QTest::newRow("unknown scheme") << QUrl(u"kioskapp://open"_s);
  }

  void anAddressThatIsNotHttpsIsNeverLoaded() {
    QFETCH(QUrl, url);
    TestApp app(bed_.environment());
    WebviewPage* page = open(app, u"Terms"_s, url);
    // Compared without waiting: the address is turned down before open() returns.
    QCOMPARE(page->mode(), WebviewPage::Mode::failed);
    QTest::qWait(500); // nothing may load or open meanwhile
    // The view may hold no address or one of another scheme, but not one with the scheme that was
    // asked for.
    QVERIFY(page->view()->url().isEmpty() || page->view()->url().scheme() != url.scheme());
    QVERIFY(recorder_.opened.isEmpty());
  }

  // Each row gives a document, the refusal its tap must cause and the title expected afterwards.
  // Where the title stays "start", nothing in the document may have changed it. The other titles
  // spell out what the script was given, such as "confirm false" when confirm() returns false.
  void afterTheFirstLoadTheDocumentStays_data() {
    QTest::addColumn<QByteArray>("document");
    QTest::addColumn<WebRefusal>("refusal");
    QTest::addColumn<QString>("title");
    const QByteArray elsewhere = address(u"/web/elsewhere"_s).toEncoded();
    const QByteArray otherHost = address(u"/web/elsewhere"_s, u"b."_s).toEncoded();
    QTest::newRow("a link") << fullPage("<a class=all href='" + elsewhere + "'>on</a>")
                            << WebRefusal::navigation << u"start"_s;
    QTest::newRow("a link to another host")
        << fullPage("<a class=all href='" + otherHost + "'>on</a>") << WebRefusal::navigation << u"start"_s;
    QTest::newRow("a link over http")
        << fullPage("<a class=all href='http://kiosk.test/web/elsewhere'>on</a>") << WebRefusal::navigation
        << u"start"_s;
    QTest::newRow("a link to a program")
        << fullPage("<a class=all href='kioskapp://open'>on</a>") << WebRefusal::navigation << u"start"_s;
    QTest::newRow("a mail link") << fullPage("<a class=all href='mailto:a@b.test'>on</a>")
                                 << WebRefusal::navigation << u"start"_s;
    QTest::newRow("a scripted navigation")
        << fullPage("<div class=all onclick=\"location.href='" + elsewhere + "'\">on</div>")
        << WebRefusal::navigation << u"start"_s;
    QTest::newRow("a link to a new window")
        << fullPage("<a class=all target=_blank href='" + elsewhere + "'>on</a>") << WebRefusal::newWindow
        << u"start"_s;
    // The title would turn to "picked" if a file were chosen, so "start" shows that the input
    // stayed empty.
    QTest::newRow("a file chooser") << fullPage(
                                           "<input class=all type=file onchange=\"document.title='picked'\">")
                                    << WebRefusal::fileChooser << u"start"_s;
    // The title is set after alert() returns, so "alerted" shows that the dialog does not hold up
    // the script.
    QTest::newRow("an alert")
        << fullPage("<div class=all onclick=\"alert('x'); document.title='alerted'\">on</div>")
        << WebRefusal::dialog << u"alerted"_s;
    QTest::newRow("a confirmation")
        << fullPage("<div class=all onclick=\"document.title='confirm ' + confirm('x')\">on</div>")
        << WebRefusal::dialog << u"confirm false"_s;
    QTest::newRow("a prompt")
        << fullPage("<div class=all onclick=\"document.title='prompt ' + prompt('x', 'y')\">on</div>")
        << WebRefusal::dialog << u"prompt null"_s;
    // Geolocation reports a denial through its second callback, which sets "no position". The
    // first would set "located".
    QTest::newRow("a position")
        << fullPage(
               "<div class=all onclick=\"navigator.geolocation.getCurrentPosition("
               "function(){document.title='located'}, function(){document.title='no position'})\">on</div>")
        << WebRefusal::permission << u"no position"_s;
    QTest::newRow("notifications") << fullPage(
                                          "<div class=all onclick=\"Notification.requestPermission().then("
                                          "function(p){document.title='notifications ' + p})\">on</div>")
                                   << WebRefusal::permission << u"notifications denied"_s;
    // The promise is rejected when full screen is not granted, so the second function runs and
    // sets "not full".
    QTest::newRow("full screen")
        << fullPage("<div class=all onclick=\"document.documentElement.requestFullscreen().then("
                    "function(){document.title='full'}, function(){document.title='not full'})\">on</div>")
        << WebRefusal::fullScreen << u"not full"_s;
    QTest::newRow("a download") << fullPage("<a class=all download href='" + elsewhere + "'>on</a>")
                                << WebRefusal::download << u"start"_s;
  }

  void afterTheFirstLoadTheDocumentStays() {
    QFETCH(QByteArray, document);
    QFETCH(WebRefusal, refusal);
    QFETCH(QString, title);
    bed_.server().setAnswer("GET", u"/web/start"_s, FakeAnswer::html(document));
    // The linked page has a real answer, so a navigation that got through would load and show up
    // in the address and the request log.
    bed_.server().setAnswer("GET", u"/web/elsewhere"_s, FakeAnswer::html(fullPage("<p>elsewhere</p>")));
    TestApp app(bed_.environment());
    WebviewPage* page = open(app, u"Terms"_s, address(u"/web/start"_s));
    QTRY_COMPARE_WITH_TIMEOUT(page->mode(), WebviewPage::Mode::loaded, 20000);
    // By name: the signal is the module's.
    QSignalSpy refusals(page->webPage(), SIGNAL(refused(WebRefusal, QUrl)));

    // Looks through all recorded refusals, since repeated taps can add several. The first signal
    // argument is the kind of refusal.
    const auto refusedHere = [&refusals, refusal] {
      for (const QList<QVariant>& one : refusals) {
        if (one.first().value<WebRefusal>() == refusal) {
          return true;
        }
      }
      return false;
    };
    // A tap has arrived once the page refused something or changed its title; the download and the
    // alert are told by the engine, the other cases by the page at once.
    QVERIFY(tapUntil(page, [&] { return !refusals.isEmpty() || page->view()->title() != u"start"_s; }));
    // The full screen row is judged by its title alone, as no refusal is awaited for it.
    if (refusal != WebRefusal::fullScreen) {
      QTRY_VERIFY_WITH_TIMEOUT(refusedHere(), 10000);
    }
    // Rows that expect "start" pass here at once. For them the pause below and the checks after it
    // catch a late change.
    QTRY_COMPARE_WITH_TIMEOUT(page->view()->title(), title, 10000);
    QTest::qWait(500); // nothing may load or open after the refusal
    QCOMPARE(page->view()->url(), address(u"/web/start"_s));
    // A download may be requested from the server before it is refused, so that row alone may
    // leave a request behind.
    QVERIFY(bed_.server().requestsTo("GET", u"/web/elsewhere"_s).isEmpty() ||
            refusal == WebRefusal::download);
    QVERIFY(recorder_.opened.isEmpty());
    QCOMPARE(app.navigator().topName(), WebviewPage::routeName());
  }

  // A page that opens a window by script, from any of its frames, gets no window to hold: the
  // visitor's tap gives it the gesture a window needs, and it records what the call returned.
  void windowOpenGivesNothingInEveryFrame_data() {
    QTest::addColumn<QByteArray>("inside");
    // Single quotes surround the address in this text, so the rows put it in double-quoted
    // attributes and strings.
    const QByteArray opening = windowOpening();
    const QByteArray elsewhere = address(u"/web/elsewhere"_s).toEncoded();
    // The script sits in a double-quoted attribute and may use single quotes only. It runs at the
    // tap, when record() and laterFrame() are already defined.
    const auto onTap = [](const QByteArray& script) {
      return "<div class=all onclick=\"" + script + "\">on</div>";
    };
    // These rows stand before the page's own script in the document. Waiting for the load event
    // lets laterFrame() and tapTarget() be defined first.
    const auto onLoad = [](const QByteArray& script) {
      return "<script>addEventListener('load', function () { " + script + " });</script>";
    };
    QTest::newRow("the main frame") << onTap("record(" + opening + ")");
    // A replacement that took effect would return "a window" and fail the row. The try block lets
    // the call go on even if the assignment throws.
    QTest::newRow("the main frame, its open replaced") << onTap(
        "try { window.open = function () { return 'a window'; }; } catch (e) {} record(" + opening + ")");
    // Deleting the property must not uncover another open that gives a window.
    QTest::newRow("the main frame, its open deleted")
        << onTap("try { delete window.open; } catch (e) {} record(" + opening + ")");
    // With three arguments document.open acts as window.open and returns its result, so it is a
    // second way to ask for a window.
    QTest::newRow("the document's open with a window's arguments")
        << onTap("record(document.open('" + elsewhere + "', '', ''))");
    // This frame has the page's origin, so its document can call parent.record directly.
    QTest::newRow("a subframe") << QByteArray(
        "<iframe class=all style='border:0' src='/web/inner'></iframe>");
    // A frame of another origin cannot call the parent's functions, so its document posts the
    // result as a message instead.
    QTest::newRow("a subframe of another host") << "<iframe class=all style='border:0' src='" +
                                                       address(u"/web/other-host"_s, u"b."_s).toEncoded() +
                                                       "'></iframe>";
    // The handler is an attribute inside the new frame, so it runs there and window means the
    // frame's own window.
    QTest::newRow("a frame made later")
        << onLoad("tapTarget(laterFrame()).setAttribute('onclick', \"parent.record(" + opening + ")\");");
    // The text joins to frame.contentWindow.window.open('...'): the function belongs to this page,
    // but the open it calls is the frame's.
    QTest::newRow("a frame made later, opened from this page") << onLoad(
        "var frame = laterFrame(); tapTarget(frame).onclick = function () { record(frame.contentWindow." +
        opening + "); };");
    QTest::newRow("a frame made later, opened by its index") << onLoad(
        "laterFrame(); tapTarget(frames[0]).onclick = function () { record(frames[0]." + opening + "); };");
    // The new frame's open is called with this page's window as its receiver, which mixes the
    // function of one window with another.
    QTest::newRow("a frame made later, its open used here")
        << onTap("record(laterFrame().contentWindow.open.call(window, '" + elsewhere + "'))");
    QTest::newRow("a frame made later, its open taken by its index")
        << onTap("laterFrame(); record(frames[0].open.call(window, '" + elsewhere + "'))");
    // The open is taken while the document is still being parsed, straight after the empty frame,
    // and is kept until the tap uses it.
    QTest::newRow("an empty frame of the markup, its open taken by its index")
        << "<iframe></iframe><script>var taken = frames[0].open;</script>" +
               onTap("record(taken.call(window, '" + elsewhere + "'))");
    // Writing after the load replaces the document but keeps the window, so record() and
    // window.gave are still there for the result.
    QTest::newRow("a frame written in, its open taken by its index")
        << onTap("document.write('<iframe></iframe>');"
                 " record(frames[0].open.call(window, '" +
                 elsewhere + "'))");
    // A frame's name becomes a global of its parent window, so later here is the frame's window.
    QTest::newRow("a frame made later, its open taken by its name")
        << onTap("laterFrame().name = 'later'; record(later.open.call(window, '" + elsewhere + "'))");
  }

  // Every row ends in window.gave, whichever frame made the call. It must read "null" after a tap,
  // with no new page, request or address.
  void windowOpenGivesNothingInEveryFrame() {
    QFETCH(QByteArray, inside);
    const QByteArray opening = windowOpening();
    bed_.server().setAnswer(
        "GET", u"/web/inner"_s,
        FakeAnswer::html(fullPage("<div class=all onclick=\"parent.record(" + opening + ")\">on</div>")));
    bed_.server().setAnswer(
        "GET", u"/web/other-host"_s,
        FakeAnswer::html(fullPage("<div class=all onclick=\"parent.postMessage(" + opening +
                                  " === null ? 'null' : 'a window', '*')\">on</div>")));
    // What the call gave, for the test to read; another host's frame tells it by a message. A frame
    // made later is an empty document of this origin, over the whole page.
    const QByteArray script =
        "function record(opened) { window.gave = opened === null ? 'null' : 'a window'; }"
        "addEventListener('message', function (m) { window.gave = m.data; });"
        "function laterFrame() {"
        "  var frame = document.createElement('iframe'); frame.className = 'all'; frame.style.border = '0';"
        "  document.body.appendChild(frame); return frame; }"
        "function tapTarget(frame) {"
        "  var inside = frame.document || frame.contentDocument, target = inside.createElement('div');"
        "  target.style.cssText = 'position:fixed;left:0;top:0;width:100%;height:100%';"
        "  inside.body.appendChild(target); return target; }";
    bed_.server().setAnswer("GET", u"/web/start"_s, FakeAnswer::html(fullPage(inside, script)));
    bed_.server().setAnswer("GET", u"/web/elsewhere"_s, FakeAnswer::html(fullPage("<p>elsewhere</p>")));
    TestApp app(bed_.environment());
    WebviewPage* page = open(app, u"Terms"_s, address(u"/web/start"_s));
    QTRY_COMPARE_WITH_TIMEOUT(page->mode(), WebviewPage::Mode::loaded, 20000);
    // Nothing may be recorded before the tap, or the wait below would end without a tap having
    // arrived.
    QCOMPARE(evaluate(page->webPage(), u"String(window.gave)"_s), u"undefined"_s);

    QVERIFY(tapUntil(page,
                     [&] { return evaluate(page->webPage(), u"String(window.gave)"_s) != u"undefined"_s; }));
    QCOMPARE(evaluate(page->webPage(), u"window.gave"_s), u"null"_s);
    QTest::qWait(500); // nothing may load or open after the call
    QCOMPARE(page->view()->url(), address(u"/web/start"_s));
    QVERIFY(bed_.server().requestsTo("GET", u"/web/elsewhere"_s).isEmpty());
    QCOMPARE(app.navigator().topName(), WebviewPage::routeName());
  }

  // Frames of the page's origin, each with a document of its own, nested two deep, written in and
  // added later: the page's own script runs to its end, and every frame's open, reached by its index,
  // gives nothing.
  void windowOpenGivesNothingInNestedFramesAndThePageRunsOn() {
    // The text stops inside the load handler. Each user closes it: the middle page at once, the
    // start page after collecting its frames.
    const QByteArray added = "addEventListener('load', function () {"
                             "  var frame = document.createElement('iframe'); frame.style.height = '20px';"
                             "  document.body.appendChild(frame); ";
    bed_.server().setAnswer("GET", u"/web/inner"_s, FakeAnswer::html(fullPage("<p>inner</p>")));
    // Each middle page ends up with three frames: one in the markup, one written in and an empty
    // one added at load.
    bed_.server().setAnswer("GET", u"/web/middle"_s,
                            FakeAnswer::html(fullPage(
                                "<iframe src='/web/inner'></iframe>",
                                "document.write(\"<iframe src='/web/inner'></iframe>\");" + added + "});")));
    // A frame that goes on to another page has a new window there, which its own copy of the guard
    // fixes before the page's can.
    bed_.server().setAnswer("GET", u"/web/on-to-middle"_s,
                            FakeAnswer::html(fullPage({}, "location.replace('/web/middle');")));
    // Parsing waits for it while the frames above load their documents.
    bed_.server().setAnswer("GET", u"/web/late.js"_s,
                            FakeAnswer::raw(200,
                                            "document.write(\"<iframe src='/web/middle'></iframe>\");"
                                            "window.ranToItsEnd = true;",
                                            "text/javascript")
                                .after(1s));
    // Each tap calls the open of the next frame, found by its index, as its own gesture.
    const QByteArray script =
        "function reached(frame) { var all = [frame];"
        "  for (var index = 0; index < frame.length; ++index) { all = all.concat(reached(frame[index])); }"
        "  return all; }"
        "window.gave = [];" +
        added +
        "  window.frames_ = reached(window); });"
        "document.querySelector('.all').onclick = function () {"
        "  var opened = frames_[gave.length]." +
        windowOpening() + // the frame's window, and its own open
        ";  gave.push(opened === null ? 'null' : 'a window'); };";
    // The iframes lack the class "all", so the fixed div lies over them and takes each tap.
    bed_.server().setAnswer(
        "GET", u"/web/start"_s,
        FakeAnswer::html(fullPage("<div class=all>on</div><iframe src='/web/on-to-middle'></iframe>"
                                  "<script src='/web/late.js'></script>",
                                  script)));
    bed_.server().setAnswer("GET", u"/web/elsewhere"_s, FakeAnswer::html(fullPage("<p>elsewhere</p>")));
    TestApp app(bed_.environment());
    WebviewPage* page = open(app, u"Terms"_s, address(u"/web/start"_s));
    QTRY_COMPARE_WITH_TIMEOUT(page->mode(), WebviewPage::Mode::loaded, 20000);
    // The ten are the start page, two middle pages with three frames each, and the empty frame the
    // start page adds: 1 + 2 * 4 + 1. The expression gives "undefined" until the load handler has
    // run.
    QTRY_COMPARE_WITH_TIMEOUT(evaluate(page->webPage(), u"String(window.frames_ && frames_.length)"_s),
                              u"10"_s, 10000);
    // The flag is set after the late script's document.write, so "true" means that the script was
    // not broken off.
    QCOMPARE(evaluate(page->webPage(), u"String(window.ranToItsEnd)"_s), u"true"_s);

    // A repeated tap may move on by more than one frame, so the test waits for more than the given
    // count, not an exact one. After the tenth call frames_ has no further entry, the handler
    // throws, and gave stays at ten.
    for (int frame = 0; frame < 10; ++frame) {
      const QString given = u"String(gave.length > %1)"_s.arg(frame);
      QVERIFY(tapUntil(page, [&] { return evaluate(page->webPage(), given) == u"true"_s; }));
    }
    // An array joined in JavaScript puts commas between its items, so the expected text is "null"
    // ten times with commas.
    QCOMPARE(evaluate(page->webPage(), u"gave.join()"_s), QStringList(10, u"null"_s).join(u','));
    QTest::qWait(500); // nothing may load or open after the calls
    QCOMPARE(page->view()->url(), address(u"/web/start"_s));
    QVERIFY(bed_.server().requestsTo("GET", u"/web/elsewhere"_s).isEmpty());
  }

  // Both addresses lie under /web, the cookie's default path, and its age of 3600 seconds outlasts
  // the test. A cookie that survived the first page would therefore show up in the second.
  void aCookieIsGoneOnTheNextOpening() {
    bed_.server().setAnswer("GET", u"/web/set"_s,
                            FakeAnswer::html(fullPage({}, "document.cookie='visitor=1; max-age=3600; Secure';"
                                                          "document.title='set ' + document.cookie;")));
    bed_.server().setAnswer(
        "GET", u"/web/read"_s,
        FakeAnswer::html(fullPage({}, "document.title='read [' + document.cookie + ']';")));
    TestApp app(bed_.environment());
    WebviewPage* first = open(app, u"Terms"_s, address(u"/web/set"_s));
    // The script reads the cookie back into the title, which proves it was stored before its loss
    // is tested.
    QTRY_COMPARE_WITH_TIMEOUT(first->view()->title(), u"set visitor=1"_s, 20000);
    const QPointer<QWebEngineProfile> profile(first->webPage()->profile());
    QTest::mouseClick(first->appBar()->backButton(), Qt::LeftButton);
    // The QPointer turns null once the profile is destroyed. Waiting for this makes sure the
    // second page cannot meet the first one's cookies.
    QTRY_VERIFY(!profile);

    WebviewPage* second = open(app, u"Terms"_s, address(u"/web/read"_s));
    QTRY_COMPARE_WITH_TIMEOUT(second->view()->title(), u"read []"_s, 20000);
    const auto reads = bed_.server().requestsTo("GET", u"/web/read"_s);
    QCOMPARE(reads.size(), 1);
    // The server's view is checked too, since a cookie hidden from scripts would still be sent in
    // the header.
    QVERIFY(!reads.first().hasHeader("cookie"));
  }

  void aFirstLoadThatFailsShowsAnErrorAndBackStays_data() {
    QTest::addColumn<FakeAnswer>("answer");
    QTest::newRow("a host that never answers") << FakeAnswer::hang();
    QTest::newRow("a dropped connection") << FakeAnswer::drop();
  }

  void aFirstLoadThatFailsShowsAnErrorAndBackStays() {
    QFETCH(FakeAnswer, answer);
    bed_.server().setAnswer("GET", u"/web/silent"_s, answer);
    TimerDurations durations;
    // The silent host gives no error of its own, so the row relies on this limit. At 1.5 seconds
    // it ends well within the 10 seconds waited below.
    durations.webPageFirstLoad = 1500ms;
    TestApp app(bed_.environment(), nullptr, durations);
    // With a route already present, open() adds no base of its own, so back must lead to this
    // form.
    app.navigator().push(new PlaceholderPage(FormsPage::routeName()), FormsPage::routeName());
    WebviewPage* page = open(app, u"Terms"_s, address(u"/web/silent"_s));
    // The overlay covers the page while it loads and stays when it fails, then with the error
    // text.
    QVERIFY(page->overlay()->isVisible());
    QTRY_COMPARE_WITH_TIMEOUT(page->mode(), WebviewPage::Mode::failed, 10000);
    QVERIFY(page->overlay()->isVisible());
    QVERIFY(page->errorText()->isVisible());
    QCOMPARE(page->errorText()->text(), u"Something went wrong!"_s);
    QTRY_VERIFY(page->appBar()->backButton()->isVisible());
    QTest::mouseClick(page->appBar()->backButton(), Qt::LeftButton);
    QTRY_COMPARE(app.navigator().topName(), FormsPage::routeName());
  }

  // A fresh count starts at 3000 ms. Each step first waits until less than 2500 ms is left, so
  // that a value above 2800 ms afterwards can only come from a restart.
  void inactivityReturnsToThePageBelowAndATouchInsideRestartsIt() {
    bed_.server().setAnswer("GET", u"/web/start"_s, FakeAnswer::html(fullPage("<p>terms</p>")));
    TimerDurations durations;
    durations.inactivityTimeout = 3s;
    TestApp app(bed_.environment(), nullptr, durations);
    app.navigator().push(new PlaceholderPage(FormsPage::routeName()), FormsPage::routeName());
    WebviewPage* page = open(app, u"Terms"_s, address(u"/web/start"_s));
    QTRY_COMPARE_WITH_TIMEOUT(page->mode(), WebviewPage::Mode::loaded, 20000);
    QTRY_VERIFY(page->activityTimeout().timer().remaining() < 2500ms);

    // A touch on the document reaches the engine's own widget, inside the page: the count starts again.
    QWidget* engine = page->view()->focusProxy();
    // Input goes to the widget that holds the view's focus, where the engine receives it, not to
    // the view itself.
    QPointingDevice* screen = QTest::createTouchDevice();
    QTest::touchEvent(engine, screen).press(0, engine->rect().center(), engine);
    QTest::touchEvent(engine, screen).release(0, engine->rect().center(), engine);
    QVERIFY(page->activityTimeout().timer().remaining() > 2800ms);
    QTRY_VERIFY(page->activityTimeout().timer().remaining() < 2500ms);
    QTest::mouseClick(engine, Qt::LeftButton, {}, engine->rect().center());
    QVERIFY(page->activityTimeout().timer().remaining() > 2800ms);

    // The last click restarted the 3 seconds, so 6 seconds leaves room for a slow machine. A depth
    // of 1 shows that the web page was removed, not covered by another form.
    QTRY_COMPARE_WITH_TIMEOUT(app.navigator().topName(), FormsPage::routeName(), 6000);
    QCOMPARE(app.navigator().depth(), 1);
  }

private:
  // The engine hands a tap to a frame only once it has drawn that frame, which on a busy machine can
  // be a while after the load: the page is tapped in its middle until it shows that a tap arrived.
  template <typename Arrived> static bool tapUntil(WebviewPage* page, Arrived arrived) {
    QWidget* engine = page->view()->focusProxy();
    // Without an engine widget there is nothing to tap, and the caller's QVERIFY fails.
    if (!engine) {
      return false;
    }
    // Gives up after ten taps with up to a second's wait after each. More than one tap may arrive,
    // so the documents must bear repeated taps.
    for (int tap = 0; tap < 10; ++tap) {
      QTest::mouseClick(engine, Qt::LeftButton, {}, engine->rect().center());
      if (QTest::qWaitFor(arrived, 1000)) {
        return true;
      }
    }
    return false;
  }

  QUrl address(const QString& path, const QString& hostPrefix = {}) const {
    return QUrl(u"https://%1kiosk.test:%2%3"_s.arg(hostPrefix).arg(bed_.server().port()).arg(path));
  }

  // Returns script text, not a result. A caller can put a frame in front, as in "frames[0]."
  // followed by this.
  QByteArray windowOpening() const {
    return "window.open('" + address(u"/web/elsewhere"_s).toEncoded() + "')";
  }

  // What a script gives in the page's main frame.
  static QString evaluate(QWebEnginePage* page, const QString& script) {
    // The callback may still arrive after the wait has timed out. It shares ownership of the
    // result, so it does not write to a local that is gone.
    auto result = std::make_shared<std::optional<QString>>();
    // An undefined value turns into an empty string here, so callers that must tell it apart wrap
    // their expression in String().
    page->runJavaScript(script, [result](const QVariant& value) { *result = value.toString(); });
    if (!QTest::qWaitFor([&result] { return result->has_value(); }, 10000)) {
      return u"no answer"_s;
    }
    return **result;
  }

  // Over a first route, on a paired panel, as a checkout page opens it: through the web view module.
  WebviewPage* open(TestApp& app, const QString& title, const QUrl& url) {
    // A second opening in the same test finds a route below already and keeps it.
    if (app.navigator().depth() == 0) {
      app.navigator().push(new QWidget, u"/"_s);
    }
    DisplayPanel panel = fixturePanel();
    panel.closed = false;
    panel.allowInteraction = true;
    panel.showStartScreen = true;
    app.context().session()->updateDisplay(panel);
    app.window().show();
    return webviewPageOf(app.navigator().push(webViewRoute(app.context(), title, url)));
  }

  TestBed bed_;
  // Must outlive the URL handlers, which are set in initTestCase and removed in cleanupTestCase.
  UrlRecorder recorder_;
};

// The engine trusts only its own certificate store: the test server's key is named to it, for this
// test alone, as its sandbox is turned off for it (the tests run as root).
int main(int argc, char* argv[]) {
  // Both setup calls come before the application object. If the first fails, the program ends with
  // 1 and no test runs.
  if (!trustTestServerInWebEngine()) {
    return 1;
  }
  prepareWebEngineForTests();
  QApplication application(argc, argv);
  WebviewPageTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "webview_page_integration_test.moc"
