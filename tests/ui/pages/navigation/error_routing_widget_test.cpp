/*
 * Feeds lists of errors to handleErrorsRoute and checks whether an error page opens, a
 * notification shows, a callback runs or nothing happens. The outcome depends on the kinds of
 * error, on the page that is open and on whether the calling page is still on top. Labels under
 * real route names stand in for the pages, since the checks go by name. The last test leaves
 * routing aside and follows a NotificationHost through replacing and expiring its notifications.
 */
#include "l10n/l10n.h"
#include "support/test_app.h"
#include "ui/app/navigator.h"
#include "ui/kit/feedback/notification_host.h"
#include "ui/pages/check_in/check_in_page.h"
#include "ui/pages/navigation/error_routing.h"
#include "ui/pages/status/session_error_page.h"

#include <QLabel>
#include <QTest>

namespace {

ErrorModel typed(ErrorType type) {
  return ErrorModel::local(type);
}

PageRoute routeNamed(const QString& name) {
  // The builder captures the name by value, because the route may call it after this function has
  // returned and the parameter is gone.
  return PageRoute{name, [name] { return new QLabel(name); }};
}

} // namespace

class ErrorRoutingWidgetTest : public QObject {
  Q_OBJECT
private Q_SLOTS:
  void errorsChooseTheirPage_data() {
    QTest::addColumn<QString>("page");
    QTest::addColumn<QList<ErrorModel>>("errors");
    QTest::addColumn<QString>("top");
    QTest::addColumn<bool>("notified");
    QTest::newRow("no internet") << CheckInPage::routeName() << QList{typed(ErrorType::noInternet)}
                                 << SessionErrorPage::routeName(SessionErrorKind::noInternet) << false;
    QTest::newRow("re-authenticate") << CheckInPage::routeName()
                                     << QList{typed(ErrorType::reauthenticateRequiredError)}
                                     << SessionErrorPage::routeName(SessionErrorKind::reauthenticate)
                                     << false;
    QTest::newRow("general") << CheckInPage::routeName() << QList{typed(ErrorType::generalError)}
                             << SessionErrorPage::routeName(SessionErrorKind::generalError) << false;
    // The general error comes first in the list and still loses, so the choice goes by kind and
    // not by position.
    QTest::newRow("no internet wins over general")
        << CheckInPage::routeName() << QList{typed(ErrorType::generalError), typed(ErrorType::noInternet)}
        << SessionErrorPage::routeName(SessionErrorKind::noInternet) << false;
    // The kind whose page is already open is passed over, and the next one in the list gets its
    // page.
    QTest::newRow("on its own error page the next kind opens")
        << SessionErrorPage::routeName(SessionErrorKind::noInternet)
        << QList{typed(ErrorType::noInternet), typed(ErrorType::generalError)}
        << SessionErrorPage::routeName(SessionErrorKind::generalError) << false;
    // With no other kind left to open a page for, the error is shown as a notification and the
    // page stays.
    QTest::newRow("on its own error page a notification")
        << SessionErrorPage::routeName(SessionErrorKind::noInternet) << QList{typed(ErrorType::noInternet)}
        << SessionErrorPage::routeName(SessionErrorKind::noInternet) << true;
    QTest::newRow("other kinds are notified")
        << CheckInPage::routeName() << QList{typed(ErrorType::scanInvalid)} << CheckInPage::routeName()
        << true;
  }

  void errorsChooseTheirPage() {
    QFETCH(QString, page);
    QFETCH(QList<ErrorModel>, errors);
    QFETCH(QString, top);
    QFETCH(bool, notified);
    TestApp app({});
    Navigator* navigator = &app.navigator();
    NotificationHost& notifications = app.notifications();
    navigator->push(routeNamed("/"));
    QWidget* caller = navigator->push(routeNamed(page));
    handleErrorsRoute(app.context(), caller, errors);
    QCOMPARE(navigator->topName(), top);
    // Holds for every row. Where an error page opens, it takes the caller's place instead of
    // stacking on it, so the depth stays at 2; where a notification shows, nothing is pushed.
    QCOMPARE(navigator->depth(), 2);
    QCOMPARE(notifications.current() != nullptr, notified);
  }

  void aCoveredPageRoutesNothing() {
    TestApp app({});
    Navigator* navigator = &app.navigator();
    NotificationHost& notifications = app.notifications();
    QWidget* caller = navigator->push(routeNamed(CheckInPage::routeName()));
    navigator->push(new QLabel, "Overlay", RouteKind::overlay);
    // The caller is under the overlay, so even an error that has its own page changes nothing: no
    // page, no notification.
    handleErrorsRoute(app.context(), caller, QList{typed(ErrorType::noInternet)});
    QCOMPARE(navigator->topName(), QStringLiteral("Overlay"));
    QCOMPARE(notifications.current(), nullptr);
  }

  void theCallbackTakesWhatNoPageTakes() {
    TestApp app({});
    Navigator* navigator = &app.navigator();
    NotificationHost& notifications = app.notifications();
    QWidget* caller = navigator->push(routeNamed(CheckInPage::routeName()));
    int called = 0;
    // An invalid scan has no page of its own. Given a callback, it runs that in place of the
    // notification which the table above expects without one.
    handleErrorsRoute(app.context(), caller, QList{typed(ErrorType::scanInvalid)}, [&called] { ++called; });
    QCOMPARE(called, 1);
    QCOMPARE(notifications.current(), nullptr);
    // Neither a missing list nor an empty one counts as an error, so the counter stays at 1
    // through both calls.
    handleErrorsRoute(app.context(), caller, std::nullopt, [&called] { ++called; });
    handleErrorsRoute(app.context(), caller, QList<ErrorModel>{}, [&called] { ++called; });
    QCOMPARE(called, 1);
  }

  void aNewNotificationReplacesTheShownOneAndLeavesByItself() {
    QWidget window;
    window.resize(800, 600);
    window.show();
    // A host of its own with a display time of 400 ms, short enough for the test to watch a
    // notification expire within the default wait of the QTRY macros.
    NotificationHost notifications(&window, std::chrono::milliseconds(400));
    notifications.showText(QStringLiteral("first"));
    // QPointer turns null when its widget is deleted, so waiting on it proves that the replaced
    // notification is really destroyed and not just hidden.
    QPointer<QWidget> first = notifications.current();
    notifications.showError(typed(ErrorType::scanTooLate));
    QTRY_VERIFY(!first);
    // Checked as soon as the first is gone: the second has to be showing already and still be
    // within its own 400 ms.
    QVERIFY(notifications.current());
    const QList<QLabel*> labels = notifications.current()->findChildren<QLabel*>();
    QCOMPARE(labels.first()->text(), L10n().qrCodeScanErrorTitle());
    // Plain text keeps Qt from guessing the format and rendering markup contained in a message.
    QCOMPARE(labels.first()->textFormat(), Qt::PlainText);
    QTRY_COMPARE(notifications.current(), nullptr);
    notifications.showText(QString());
    QCOMPARE(notifications.current(), nullptr);
  }
};

QTEST_MAIN(ErrorRoutingWidgetTest)
#include "error_routing_widget_test.moc"
