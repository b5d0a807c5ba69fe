#include "core/domain/display_panel/display_panel.h"
#include "state/session/session_controller.h"
#include "support/fixture_panel.h"
#include "support/test_app.h"
#include "support/test_bed.h"
#include "support/web_engine_for_tests.h"
#include "ui/app/navigator.h"
#include "ui/pages/checkout/forms_page.h"
#include "ui/pages/web/web_page_frame.h"
#include "ui/pages/web/web_view_route.h"

#include <QApplication>
#include <QFile>
#include <QOpenGLContext>
#include <QTest>
#include <QUrl>

using namespace Qt::StringLiterals;

namespace {

// The whole window is one target, so a tap anywhere hits it.
QByteArray fullPage(const QByteArray& onTap) {
  return "<!doctype html><html><head><title>start</title><style>html,body{margin:0;height:100%}"
         "div{position:fixed;left:0;top:0;width:100%;height:100%}</style></head><body><div onclick=\"" +
         onTap + "\">on</div></body></html>";
}

bool engineMapped() {
  QFile maps(u"/proc/self/maps"_s);
  return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("libQt6WebEngineCore");
}

} // namespace

// The program as the terminal is built: the web engine is not linked and starts only when the first
// web page opens, from the module beside this test. Its page still loads and keeps its rules.
class LateWebEngineIntegrationTest : public QObject {
  Q_OBJECT
private:
  TestBed bed_;

  QUrl address(const QString& path) const {
    return QUrl(u"https://kiosk.test:%1%2"_s.arg(bed_.server().port()).arg(path));
  }

  WebPageFrame* open(TestApp& app, const QUrl& url) {
    DisplayPanel panel = fixturePanel();
    panel.closed = false;
    panel.allowInteraction = true;
    app.context().session()->updateDisplay(panel);
    app.navigator().push(new QWidget, FormsPage::routeName());
    app.window().show();
    return qobject_cast<WebPageFrame*>(app.navigator().push(webViewRoute(app.context(), u"Terms"_s, url)));
  }

  // The engine's view, reached through Qt's object model: this program has none of its symbols.
  static QWidget* viewOf(WebPageFrame* page) {
    for (QWidget* child : page->findChildren<QWidget*>()) {
      if (child->inherits("QWebEngineView")) {
        return child;
      }
    }
    return nullptr;
  }

  // The engine hands a tap to a document only once it has drawn it: tap until the title changes.
  static bool tapUntilTitleChanges(QWidget* view) {
    QWidget* engine = view->focusProxy();
    for (int tap = 0; engine && tap < 10; ++tap) {
      QTest::mouseClick(engine, Qt::LeftButton, {}, engine->rect().center());
      if (QTest::qWaitFor([view] { return view->property("title").toString() != u"start"_s; }, 1000)) {
        return true;
      }
    }
    return false;
  }

private Q_SLOTS:
  void initTestCase() { QVERIFY(bed_.start()); }
  void init() { QVERIFY(bed_.reset()); }

  // Runs first: nothing of the engine, nor a shared graphics context, before a web page opens.
  void theEngineStartsWithTheFirstWebPage() {
    QVERIFY(!engineMapped());
    QVERIFY(!QOpenGLContext::globalShareContext());
    bed_.server().setAnswer("GET", u"/web/start"_s, FakeAnswer::html(fullPage("")));
    TestApp app(bed_.environment());
    WebPageFrame* page = open(app, address(u"/web/start"_s));
    QVERIFY(page && page->inherits("WebviewPage"));
    QTRY_COMPARE_WITH_TIMEOUT(page->mode(), WebPageFrame::Mode::loaded, 20000);
    QVERIFY(engineMapped());
    QCOMPARE(viewOf(page)->property("title").toString(), u"start"_s);
  }

  void aScriptedWindowGivesNothing() {
    bed_.server().setAnswer("GET", u"/web/start"_s,
                            FakeAnswer::html(fullPage("document.title = 'gave ' + window.open('" +
                                                      address(u"/web/elsewhere"_s).toEncoded() + "')")));
    TestApp app(bed_.environment());
    WebPageFrame* page = open(app, address(u"/web/start"_s));
    QTRY_COMPARE_WITH_TIMEOUT(page->mode(), WebPageFrame::Mode::loaded, 20000);
    QVERIFY(tapUntilTitleChanges(viewOf(page)));
    QCOMPARE(viewOf(page)->property("title").toString(), u"gave null"_s);
    QVERIFY(bed_.server().requestsTo("GET", u"/web/elsewhere"_s).isEmpty());
    QCOMPARE(app.navigator().topName(), webViewRouteName());
  }

  void aLinkElsewhereIsNotFollowed() {
    bed_.server().setAnswer("GET", u"/web/start"_s,
                            FakeAnswer::html(fullPage("document.title = 'tapped'; location.href = '" +
                                                      address(u"/web/elsewhere"_s).toEncoded() + "'")));
    TestApp app(bed_.environment());
    WebPageFrame* page = open(app, address(u"/web/start"_s));
    QTRY_COMPARE_WITH_TIMEOUT(page->mode(), WebPageFrame::Mode::loaded, 20000);
    QVERIFY(tapUntilTitleChanges(viewOf(page)));
    QTest::qWait(500); // nothing may load after the tap
    QCOMPARE(viewOf(page)->property("url").toUrl(), address(u"/web/start"_s));
    QVERIFY(bed_.server().requestsTo("GET", u"/web/elsewhere"_s).isEmpty());
  }
};

int main(int argc, char** argv) {
  if (!trustTestServerInWebEngine()) {
    return 1;
  }
  prepareWebEngineForTests();
  QApplication application(argc, argv);
  LateWebEngineIntegrationTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "late_web_engine_integration_test.moc"
