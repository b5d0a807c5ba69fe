/*
 * Runs the demo platform as a child process and drives the terminal's own controllers against it.
 * initTestCase reads the program's output up to the line with its address, keeps the bookings
 * printed before it and points the test services there. paired() builds the one session on first
 * use; tests that read the panel call it first, and it stays open until cleanupTestCase. Check-ins
 * last as long as the demo process, so a test that checks a booking in uses it up for the tests
 * after it.
 */
#include "core/services/scan/luminance_image.h"
#include "core/services/scan/qr_code_reader.h"
#include "state/check_in/check_in_controller.h"
#include "state/session/session_controller.h"
#include "support/qr_frames.h"
#include "support/quick_http_settings.h"
#include "support/recording_brightness.h"
#include "support/run_task.h"
#include "support/test_child.h"
#include "support/test_services.h"
#include "support/tls/test_tls.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

namespace {

const QString kAppKey = u"demo-key"_s;

struct PrintedBooking {
  QString code;
  QString email;
  QString image;
};

// A flow's end as the check-in page reacts to it.
QString described(const CheckInState& state) {
  QString text = enumTable<StateStatus>().name(state.status);
  // The mark does not depend on the status: a refused second scan whose state carries the
  // checked-in booking reads "failure checked in scanAlreadyScanned".
  if (state.booking && state.booking->checkInDate) {
    text += u" checked in"_s;
  }
  // An error with a type shows the type's name, one without shows its title. No errors add
  // nothing, so a clean end stays "success checked in".
  for (const ErrorModel& error : state.errors.value_or(QList<ErrorModel>{})) {
    text += u' ' + (error.type ? enumTable<ErrorType>().name(*error.type) : error.title);
  }
  return text;
}

} // namespace

// The demo platform program as a terminal meets it: the real session and check-in holders over TLS,
// live updates included, with the real secure storage.
class FakePlatformDemoE2eTest : public QObject {
  Q_OBJECT
private:
  QTemporaryDir codes_;
  QProcess demo_;
  // What follows "listening " in the demo's output. It is empty until that line is read, which
  // keeps the loop in initTestCase going.
  QString authority_;
  QList<PrintedBooking> bookings_;
  TestServices services_;
  RecordingBrightness brightness_;
  // Null until the first paired(), then shared by the tests that follow.
  std::shared_ptr<SessionController> session_;

  // The session of a freshly registered terminal, once the demo has paired it.
  bool paired() {
    // Only the first call registers the terminal; later ones reuse the session and return at once
    // if its panel already has the organization.
    if (!session_) {
      session_ = std::make_shared<SessionController>(services_.services(), quickRetrySettings(), brightness_,
                                                     TimerDurations{});
      runTask(session_->initialize());
    }
    const auto hasOrganization = [this] {
      return session_->state().displayPanel && session_->state().displayPanel->organization;
    };
    // The wait runs the event loop, so the news of the pairing can come in meanwhile. After 10
    // seconds without an organization the result is false and the caller's QVERIFY fails.
    return QTest::qWaitFor(hasOrganization, 10000);
  }

  // Call it only after paired() was true, because it dereferences the panel. A fetch without data
  // leaves the resources empty, which the check-in test rejects before it starts a flow.
  CheckInFlags flagsOfThePanel() {
    const DisplayPanel& panel = *session_->state().displayPanel;
    QStringList ids;
    for (const DisplayItem& tile : panel.widgets) {
      ids.append(tile.resourceId.value_or(QString()));
    }
    JsonApiClient client(services_.services(), quickRetrySettings());
    const auto resources = runTask(client.fetchResourcesByIds(ids));
    CheckInFlags flags;
    flags.resources = resources.data.value_or(QList<Resource>{});
    flags.allowCheckIn = panel.allowCheckIn;
    flags.allowCheckout = panel.allowCheckout;
    flags.checkInAll = panel.checkInAll;
    return flags;
  }

private Q_SLOTS:
  void initTestCase() {
    // Moves the QStandardPaths locations to test folders, apart from the user's own data.
    QStandardPaths::setTestModeEnabled(true);
    TestTls::trustTestCa();
    QVERIFY(codes_.isValid());
    endWithTheTest(demo_);
    demo_.start(qEnvironmentVariable("FAKE_PLATFORM_BINARY"),
                {u"--demo"_s, u"--pairing-delay"_s, u"200"_s, u"--qr-folder"_s, codes_.path(),
                 u"--tls-folder"_s, QStringLiteral(KIOSK_TEST_TLS_DIR), u"--domain"_s, u"kiosk.test"_s,
                 u"--app-key"_s, kAppKey});
    QVERIFY(demo_.waitForStarted());
    // The last group takes the rest of the line, so an image path with spaces stays whole, while
    // the code and the e-mail address end at the first space.
    static const QRegularExpression bookingLine(u"^booking (\\S+) (\\S+) (.+)$"_s);
    while (authority_.isEmpty()) {
      // One read may have brought several lines, so the buffer is asked first; waiting for new
      // data alone could time out with lines still unread.
      QVERIFY(demo_.canReadLine() || demo_.waitForReadyRead(10000));
      const QString line = QString::fromUtf8(demo_.readLine()).trimmed();
      if (const auto match = bookingLine.match(line); match.hasMatch()) {
        bookings_.append({match.captured(1), match.captured(2), match.captured(3)});
      } else if (line.startsWith(u"listening "_s)) {
        authority_ = line.section(u' ', 1);
      }
    }
    // The check-in test takes bookings 0 and 1, one for each of its rows.
    QVERIFY(bookings_.size() >= 2);
    // The address is known only once the demo listens, so the environment cannot be set earlier.
    // The app key is the one the demo was started with.
    services_.setEnvironment(
        u"WEB_AUTHORITY_EU_CLOUD=%1\nPUSHER_APP_KEY_EU_CLOUD=%2\n"_s.arg(authority_, kAppKey));
    // The session must start as a new terminal, so nothing stored earlier may remain when paired()
    // initializes it.
    QVERIFY(!runTask(services_.storage().deleteAll()).isFailure());
  }

  void cleanupTestCase() {
    // There is no session if the setup failed or no test that was run asked for one. It closes
    // while the demo still runs, before the kill.
    if (session_) {
      session_->close();
    }
    demo_.kill();
    demo_.waitForFinished();
  }

  void everyPrintedBookingHasATicketCodeAndAReadableQrCode() {
    for (const PrintedBooking& booking : bookings_) {
      QVERIFY2(booking.code.startsWith(u"!TIX"_s), qPrintable(booking.code));
      QVERIFY2(booking.email.contains(u'@'), qPrintable(booking.email));
      QImage image(booking.image);
      QVERIFY2(!image.isNull(), qPrintable(booking.image));
      // Compared as an optional, so an image in which no code is found fails just as a wrong code
      // does.
      QCOMPARE(readQrCode(luminanceOf(videoFrameOf(image))), std::optional(booking.code));
    }
  }

  void aRegisteredTerminalIsPairedAfterTheDelay() {
    QVERIFY(paired());
    const DisplayPanel& panel = *session_->state().displayPanel;
    QVERIFY(!panel.widgets.isEmpty());
    // The ticket download test dereferences this same template id.
    QVERIFY(panel.widgets.first().documentTemplateId);
  }

  // Each row has a booking of its own: with a shared one, the second row's first attempt would
  // already find it checked in.
  void aBookingChecksInOnceAndIsThenAlreadyScanned_data() {
    QTest::addColumn<int>("booking");
    QTest::addColumn<bool>("byEmail");
    QTest::newRow("ticket code") << 0 << false;
    QTest::newRow("e-mail address") << 1 << true;
  }

  void aBookingChecksInOnceAndIsThenAlreadyScanned() {
    QFETCH(int, booking);
    QFETCH(bool, byEmail);
    QVERIFY(paired());
    const CheckInFlags flags = flagsOfThePanel();
    QVERIFY(!flags.resources.isEmpty());
    const PrintedBooking& visitor = bookings_.at(booking);
    QStringList ends;
    // A new controller for each attempt keeps the first flow's state out of the second, so the
    // refusal has to come from the booking being checked in already.
    for (int attempt = 0; attempt < 2; ++attempt) {
      auto flow = std::make_shared<CheckInController>(Resource{}, session_, services_.services(),
                                                      quickRetrySettings());
      // Connected before the flow starts, since a spy misses signals sent earlier.
      const QSignalSpy unavailable(flow.get(), &CheckInController::resourceUnavailable);
      if (byEmail) {
        runTask(flow->checkInWithEmail(visitor.email, flags));
      } else {
        runTask(flow->checkInWithCode(visitor.code, flags));
      }
      QCOMPARE(unavailable.count(), 0);
      ends.append(described(flow->state()));
      flow->close();
    }
    // Attempt 0 gives the first text, attempt 1 the second; both rows must end alike, whether by
    // code or by e-mail address.
    QCOMPARE(ends, (QStringList{u"success checked in"_s, u"failure checked in scanAlreadyScanned"_s}));
  }

  void anUnknownTicketCodeFails() {
    QVERIFY(paired());
    auto flow =
        std::make_shared<CheckInController>(Resource{}, session_, services_.services(), quickRetrySettings());
    // The code has the prefix of the printed ones but belongs to no booking.
    runTask(flow->checkInWithCode(u"!TIXUNKNOWN"_s, flagsOfThePanel()));
    QCOMPARE(flow->state().status, StateStatus::failure);
    QVERIFY(flow->state().errors && !flow->state().errors->isEmpty());
    flow->close();
  }

  void theTicketOfABookingDownloadsAsPdf() {
    QVERIFY(paired());
    const QString templateId = *session_->state().displayPanel->widgets.first().documentTemplateId;
    JsonApiClient client(services_.services(), quickRetrySettings());
    const auto found = runTask(client.fetchBookingByEmail(bookings_.first().email, std::nullopt, true));
    QVERIFY(found.data);
    const auto ticket = runTask(client.fetchPdfDocument(found.data->id, templateId));
    QVERIFY(ticket.data);
    QFile file(ticket.data->filePath());
    QVERIFY(file.open(QIODevice::ReadOnly));
    // A PDF file begins with these five bytes, so an error page saved as a file would not pass.
    QVERIFY(file.read(5) == "%PDF-");
    // The download left a file on disk; remove() closes it before deleting it.
    file.remove();
  }
};

QTEST_GUILESS_MAIN(FakePlatformDemoE2eTest)
#include "fake_platform_demo_e2e_test.moc"
