/*
 * Starts the booking demo as a separate process and drives the terminal's real controllers and web
 * client against it. The set-up pairs one session, which the tests share; each test that needs a
 * flow makes its own on the first resource and closes it at the end. The checks follow the data
 * from the panel's tiles through resources, durations, order and checkout form to the booking and
 * its PDF. The expiry test starts a second demo, so its short-lived orders do not touch the
 * others.
 */
#include "state/check_in/check_in_controller.h"
#include "state/session/session_controller.h"
#include "support/booking_demo_process.h"
#include "support/quick_http_settings.h"
#include "support/recording_brightness.h"
#include "support/run_task.h"
#include "support/test_services.h"
#include "support/tls/test_tls.h"

#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTest>

#include <memory>

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

namespace {

const QString kAppKey = u"booking-demo-key"_s;

// Searches depth first, testing a component before those nested in it, so the first match in form
// order wins. The result is a copy, because the nested list is a temporary that ends with the
// call.
std::optional<CheckoutComponent> componentAt(const QList<CheckoutComponent>& components, const QString& key) {
  for (const CheckoutComponent& component : components) {
    if (component.key == key) {
      return component;
    }
    if (auto inner = componentAt(component.components.value_or(QList<CheckoutComponent>{}), key)) {
      return inner;
    }
  }
  return std::nullopt;
}

} // namespace

// The booking set-up of the demo platform program as a terminal meets it: the real session and flow
// holders over TLS walk the cart road from a resource to a checked-in booking whose ticket prints.
class FakePlatformBookingDemoE2eTest : public QObject {
  Q_OBJECT
private:
  QProcess demo_;
  QString authority_;
  TestServices services_;
  RecordingBrightness brightness_;
  // Declared last, so it is destroyed before the services and the brightness it was built with.
  std::shared_ptr<SessionController> session_;

  bool paired() {
    if (!session_) {
      session_ = std::make_shared<SessionController>(services_.services(), quickRetrySettings(), brightness_,
                                                     TimerDurations{});
      runTask(session_->initialize());
    }
    // The end of initialize() is not taken as proof of pairing: the event loop runs for up to ten
    // seconds until the state holds a display panel with its organization.
    return QTest::qWaitFor(
        [this] { return session_->state().displayPanel && session_->state().displayPanel->organization; },
        10000);
  }

  // Collects the ids from the panel's tiles, so it needs a paired session. A tile without a
  // resource adds an empty id, and a failed fetch gives an empty list.
  QList<Resource> resourcesOfThePanel() {
    QStringList ids;
    for (const DisplayItem& tile : session_->state().displayPanel->widgets) {
      ids.append(tile.resourceId.value_or(QString()));
    }
    JsonApiClient client(services_.services(), quickRetrySettings());
    return runTask(client.fetchResourcesByIds(ids)).data.value_or(QList<Resource>{});
  }

  // A flow on the first resource, its first service chosen: at the choice of a duration.
  std::shared_ptr<CheckInController> flowAtTheDurations() {
    // value(0) gives a default resource when the list is empty, where first() would be invalid.
    const Resource studio = resourcesOfThePanel().value(0);
    auto flow =
        std::make_shared<CheckInController>(studio, session_, services_.services(), quickRetrySettings());
    runTask(flow->startBooking({}));
    // The service is chosen only when the flow asks for one. A flow that stopped elsewhere is
    // returned as it is, and the caller's checks on status and action show it.
    if (flow->state().action == CheckInNextAction::service && !studio.bookingOptions.isEmpty()) {
      runTask(flow->selectService(studio.id, studio.bookingOptions.first()));
    }
    return flow;
  }

  // The bytes at an address of the demo, empty when they did not come.
  static QByteArray download(const QString& address) {
    QNetworkAccessManager network;
    const std::unique_ptr<QNetworkReply> reply(network.get(QNetworkRequest(QUrl(address))));
    if (!QTest::qWaitFor([&reply] { return reply->isFinished(); }, 10000) ||
        reply->error() != QNetworkReply::NoError) {
      return {};
    }
    return reply->readAll();
  }

private Q_SLOTS:
  void initTestCase() {
    // Comes before any use of the storage, so that the later deleteAll() works in the test
    // locations. The CA likewise has to be trusted before the first network manager is made.
    QStandardPaths::setTestModeEnabled(true);
    TestTls::trustTestCa();
    authority_ = startBookingDemo(demo_, {u"--pairing-delay"_s, u"200"_s, u"--app-key"_s, kAppKey});
    QVERIFY(!authority_.isEmpty());
    // The demo was started with this same app key, so both ends of the live updates agree on it.
    services_.setEnvironment(
        u"WEB_AUTHORITY_EU_CLOUD=%1\nPUSHER_APP_KEY_EU_CLOUD=%2\n"_s.arg(authority_, kAppKey));
    // Emptied before paired() makes the session, which therefore finds nothing stored by an
    // earlier run.
    QVERIFY(!runTask(services_.storage().deleteAll()).isFailure());
    QVERIFY(paired());
  }

  void cleanupTestCase() {
    // Null when the set-up failed before paired(), since the clean-up runs even then.
    if (session_) {
      session_->close();
    }
    demo_.kill();
    // Waits for the killed process to end, so the QProcess is not destroyed while it still runs.
    demo_.waitForFinished();
  }

  // Pins the demo data the other tests build on: flowAtTheDurations() picks the first service of
  // the first resource and needs it to have a flexible duration.
  void thePanelBooksTwoResourcesOnTheCartRoad() {
    const DisplayPanel& panel = *session_->state().displayPanel;
    QVERIFY(panel.allowDisplayBooking());
    QVERIFY(!panel.allowAnonymousBooking);
    QVERIFY(!panel.allowCheckIn);
    const QList<Resource> resources = resourcesOfThePanel();
    QCOMPARE(resources.size(), 2);
    QCOMPARE(resources.at(0).category->id, resources.at(1).category->id);
    QVERIFY(resources.at(0).bookingOptions.size() > 1);
    QVERIFY(resources.at(0).bookingOptions.first().hasFlexibleDuration.value_or(false));
  }

  void theDurationsOfAFlexibleServiceStartNow() {
    const auto flow = flowAtTheDurations();
    QCOMPARE(flow->state().status, StateStatus::success);
    QCOMPARE(flow->state().action, std::optional(CheckInNextAction::time));
    // Focus time: a quarter of an hour to two hours.
    QCOMPARE(flow->state().durationOptions.value_or(QList<std::chrono::seconds>{}).first(), 15min);
    // Eight choices fit steps of a quarter of an hour: 8 times 15 minutes is the upper end of two
    // hours.
    QCOMPARE(flow->state().durationOptions->size(), 8);
    QVERIFY(flow->state().startTime->instant() <= std::chrono::system_clock::now());
    // Leaves room for a start rounded down to the quarter hour: at 10:14 a start of 10:00 is 14
    // minutes old and passes.
    QVERIFY(flow->state().startTime->instant() > std::chrono::system_clock::now() - 15min);
    flow->close();
  }

  void aSubmittedOrderBecomesABookingThatIsCheckedInAndPrints() {
    const auto flow = flowAtTheDurations();
    runTask(flow->startCheckout(flow->state().resource.id, 30min));
    QCOMPARE(flow->state().status, StateStatus::success);
    QVERIFY(flow->state().order && flow->state().checkoutForm);
    const DateTime expiry = *flow->state().order->expiration;
    // A range and not an exact time, since the clock has moved on since the order was made; an
    // expiry ten minutes ahead passes both checks.
    QVERIFY(expiry.instant() > std::chrono::system_clock::now() + 5min);
    QVERIFY(expiry.instant() < std::chrono::system_clock::now() + 15min);

    // The form's host options, pictures, label link and document are the demo's own.
    const QList<CheckoutComponent>& components = flow->state().checkoutForm->components;
    const auto host = componentAt(components, u"booking.host"_s);
    QVERIFY(host && host->optionsUrl);
    QVERIFY2(host->optionsUrl->startsWith(u"https://b.%1/"_s.arg(authority_)), qPrintable(*host->optionsUrl));
    JsonApiClient client(services_.services(), quickRetrySettings());
    // The search text has to narrow the hosts to a single one, whose value is entered in the form
    // below.
    const auto options = runTask(client.fetchCheckoutOptions(*host->optionsUrl, u"gra"_s));
    QVERIFY(options.data);
    QCOMPARE(options.data->size(), 1);
    QCOMPARE(options.data->first().title, u"Grace Hopper"_s);
    QVERIFY(options.data->first().image);
    QVERIFY(!QImage::fromData(download(*options.data->first().image)).isNull());
    const auto rules = componentAt(components, u"meta.house_rules"_s);
    QVERIFY(rules && rules->isHtml.value_or(false));
    // Cut at the double quotes, field 0 is the text before the first quote and field 1 the text
    // between the first two. The link therefore has to be the first quoted value in the label.
    const QString link = rules->label->section(u'"', 1, 1);
    QVERIFY2(link.startsWith(u"https://"_s), qPrintable(link));
    QVERIFY(download(link).contains("House rules"));
    const auto document = componentAt(components, u"documents.visit_rules"_s);
    QVERIFY(document && document->meta);
    QCOMPARE(document->meta->value(u"request_signature"_s), QJsonValue(true));
    QCOMPARE(document->bookingId, std::optional(flow->state().order->bookings.first().id));
    QVERIFY(runTask(client.fetchLegalDocument(document->meta->value(u"document_id"_s).toString())).data);
    const auto personal = componentAt(components, u"booking_personalization"_s);
    QVERIFY(personal && !personal->allComponents().isEmpty());

    // The host is set together with the option it was chosen from; the fields after it pass a
    // value alone.
    flow->setValue(u"booking.host"_s, options.data->first().value, CheckInController::Publishing::publish,
                   options.data->first());
    flow->setValue(u"customer.name"_s, u"Ada Visitor"_s);
    flow->setValue(u"meta.house_rules"_s, true);
    flow->setValue(u"customer.mobile"_s, u"+4915123456789"_s);
    flow->setValue(u"booking_personalization.purpose"_s, u"A meeting"_s);
    const auto booking = runTask(flow->submitResult());
    QCOMPARE(flow->state().status, StateStatus::success);
    QVERIFY(booking);
    // The check-in date shows that submitting did both steps, the booking and the check-in.
    QVERIFY(booking->checkInDate);
    QCOMPARE(booking->resource->id, flow->state().resource.id);

    // The platform knows the booking afterwards, and its tile's template prints it.
    const auto reread = runTask(client.fetchBookingById(booking->id));
    QVERIFY(reread.data && reread.data->checkInDate);
    const QString templateId = *session_->state().displayPanel->widgets.first().documentTemplateId;
    const auto ticket = runTask(client.fetchPdfDocument(booking->id, templateId));
    QVERIFY(ticket.data);
    QFile file(ticket.data->filePath());
    QVERIFY(file.open(QIODevice::ReadOnly));
    // A PDF file begins with these five bytes, which tells it from an error page saved under the
    // same path.
    QVERIFY(file.read(5) == "%PDF-");
    // The fetched ticket lies on disk as a file; remove() closes it before deleting it.
    file.remove();
    flow->close();
  }

  // The visitor notes link a page to try keys and gestures on, one small page per way out of a web view
  // a visitor might try, and a host that never answers.
  void everyLinkOfTheVisitorNotesServesItsPage() {
    const auto flow = flowAtTheDurations();
    runTask(flow->startCheckout(flow->state().resource.id, 30min));
    QVERIFY(flow->state().checkoutForm);
    const auto notes = componentAt(flow->state().checkoutForm->components, u"meta.visitor_notes"_s);
    QVERIFY(notes && notes->isHtml.value_or(false) && notes->label);
    // Captures what stands between the quotes of each href, so one label yields all its links in
    // order.
    static const QRegularExpression link(u"href=\"([^\"]+)\""_s);
    QStringList pages;
    for (const QRegularExpressionMatch& match : link.globalMatch(*notes->label)) {
      pages.append(match.captured(1));
    }
    QVERIFY(pages.size() > 20);
    // The order of the links matters: the last is the silent host and the first the house rules.
    // Both are taken out, so the loop sees only the pages that share one layout.
    const QString silent = pages.takeLast();
    QVERIFY2(silent.startsWith(u"https://app.%1/"_s.arg(authority_)), qPrintable(silent));
    const QString rules = pages.takeFirst();
    QVERIFY2(download(rules).contains("<h1>House rules</h1>"), qPrintable(rules));
    for (const QString& page : pages) {
      QVERIFY2(page.startsWith(u"https://b.%1/pages/"_s.arg(authority_)), qPrintable(page));
      const QByteArray html = download(page);
      // The braced text is a placeholder; finding it in the page would mean it was served without
      // the demo's authority filled in.
      QVERIFY2(html.contains("id=\"attempt\"") && !html.contains("{authority}"), qPrintable(page));
    }
    QNetworkAccessManager network;
    // The reply is destroyed before its manager, and that ends the request still waiting.
    const std::unique_ptr<QNetworkReply> reply(network.get(QNetworkRequest(QUrl(silent))));
    QTest::qWait(1000); // fixed window: long enough for any answer on loopback, and none may come
    QVERIFY(!reply->isFinished());
    flow->close();
  }

  void anExpiredOrderIsNotTaken() {
    // A demo of its own, since the one-second expiry would otherwise cut short the orders of the
    // other tests.
    QProcess shortLived;
    const QString authority = startBookingDemo(
        shortLived, {u"--pairing-delay"_s, u"200"_s, u"--app-key"_s, kAppKey, u"--order-expiry"_s, u"1"_s});
    QVERIFY(!authority.isEmpty());
    TestServices services;
    services.setEnvironment(
        u"WEB_AUTHORITY_EU_CLOUD=%1\nPUSHER_APP_KEY_EU_CLOUD=%2\n"_s.arg(authority, kAppKey));
    JsonApiClient client(services.services(), quickRetrySettings());
    // The id is read from the shared demo but used on the second one, so the test relies on both
    // giving their resources the same ids.
    const QString resourceId = resourcesOfThePanel().value(0).id;
    // Drops what is finer than a microsecond: 1.2345678 seconds becomes 1.234567.
    const DateTime start =
        DateTime::utc(std::chrono::floor<std::chrono::microseconds>(std::chrono::system_clock::now()));
    const auto order = runTask(
        client.submitBookingToCart(resourceId, start, start.plus(30min), {u"demo-focus"_s}, u"UTC"_s));
    QVERIFY(order.data);
    // The form has to come while the order is live. Without this check, the refusal after the wait
    // could have another cause than the expiry.
    QVERIFY(runTask(client.fetchCheckoutForm(*order.data)).data);
    QTest::qWait(1500); // fixed window: past the order's one second, which the server announces to nobody
    QVERIFY(!runTask(client.fetchCheckoutForm(*order.data)).data);
    // Posting is refused as well as reading, so a terminal that loaded the form in time still
    // cannot submit it late.
    QVERIFY(runTask(client.postOrder(*order.data, {})).isFailure());
    shortLived.kill();
    shortLived.waitForFinished();
  }
};

// Runs on a core application without a GUI; decoding the host's picture with QImage needs none.
QTEST_GUILESS_MAIN(FakePlatformBookingDemoE2eTest)
#include "fake_platform_booking_demo_e2e_test.moc"
