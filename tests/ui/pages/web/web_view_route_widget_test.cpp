/*
 * Covers the web view route when no web view module can be loaded. The first test opens the route
 * over a form and expects a failed page with an error text, whose back button returns to the form.
 * The second calls the loader directly on temporary folders that hold no module, or a file that is
 * not a library, and expects null both times.
 */
#include "core/domain/display_panel/display_panel.h"
#include "state/session/session_controller.h"
#include "support/fixture_panel.h"
#include "support/test_app.h"
#include "ui/app/navigator.h"
#include "ui/chrome/base_app_bar.h"
#include "ui/kit/buttons/extended_button.h"
#include "ui/pages/checkout/forms_page.h"
#include "ui/pages/web/web_page_frame.h"
#include "ui/pages/web/web_view_route.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

using namespace Qt::StringLiterals;

// No web view module lies beside this test, as on a terminal whose module is missing or broken.
class WebViewRouteWidgetTest : public QObject {
  Q_OBJECT
private Q_SLOTS:
  void aLinkWithoutTheModuleShowsTheFailureTextAndBackCloses() {
    TestApp app({});
    // A paired panel that lets visitors in, as under a form.
    DisplayPanel panel = fixturePanel();
    panel.closed = false;
    panel.allowInteraction = true;
    app.context().session()->updateDisplay(panel);
    // A bare widget stands in under the form's route name, since only the name is compared later.
    app.navigator().push(new QWidget, FormsPage::routeName());
    app.window().show();
    auto* page = qobject_cast<WebPageFrame*>(
        app.navigator().push(webViewRoute(app.context(), u"Terms"_s, QUrl(u"https://kiosk.test/terms"_s))));
    QVERIFY(page);
    QCOMPARE(app.navigator().topName(), webViewRouteName());
    // Compared without waiting: the page has already failed when push returns.
    QCOMPARE(page->mode(), WebPageFrame::Mode::failed);
    QTRY_VERIFY(page->errorText()->isVisible());
    QCOMPARE(page->errorText()->text(), u"Something went wrong!"_s);
    QTRY_VERIFY(page->appBar()->backButton()->isVisible());
    QTest::mouseClick(page->appBar()->backButton(), Qt::LeftButton);
    QTRY_COMPARE(app.navigator().topName(), FormsPage::routeName());
    // One route is left, the form pushed above.
    QCOMPARE(app.navigator().depth(), 1);
  }

  void aFolderWithoutAModuleThatLoadsGivesNone_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::newRow("no file") << QByteArray();
    QTest::newRow("not a library") << QByteArray("not a library\n");
  }

  void aFolderWithoutAModuleThatLoadsGivesNone() {
    QFETCH(QByteArray, file);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    // The empty row writes nothing, so the folder stays empty. Otherwise the QFile closes at the
    // end of this block, which puts the bytes on disk before the loader looks.
    if (!file.isEmpty()) {
      QFile module(folder.filePath(u"kiosk_web_view.so"_s));
      QVERIFY(module.open(QIODevice::WriteOnly));
      module.write(file);
    }
    QCOMPARE(loadWebViewModule(folder.path()), nullptr);
  }
};

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  WebViewRouteWidgetTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "web_view_route_widget_test.moc"
