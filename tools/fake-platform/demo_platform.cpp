/*
 * Fills the fake platform from a JSON file and then reacts to what the terminal does. The
 * constructor sets the resources first, because addBookings looks them up, and then makes the
 * bookings, starts a BookingDemo if asked and installs the scan and availability handlers. From
 * then on a registration sets off a chain: onRegistered calls pairLater, which waits for the delay
 * and for a subscriber on the panel's channel before pair() updates the panel. Scans work on
 * platform_.bookings, the array that addBookings fills and BookingDemo adds to.
 */
#include "demo_platform.h"

#include "demo_answers.h"
#include "support/qr_code_image.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QTimeZone>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <stdexcept>

namespace {

const QString kApi = QStringLiteral("/api/v1");
// Pixels per module of the written QR codes: large enough to print or to show to a camera.
constexpr int kModulePixels = 10;

// Text that does not parse gives a null document, which is no object either, so broken JSON and a
// top-level array end in the same error.
QJsonObject demoContent(bool booking) {
  QFile file(QStringLiteral(KIOSK_FAKE_PLATFORM_DIR "/") +
             (booking ? QStringLiteral("demo_booking.json") : QStringLiteral("demo_platform.json")));
  if (!file.open(QIODevice::ReadOnly)) {
    throw std::runtime_error("cannot read " + file.fileName().toStdString());
  }
  const QJsonDocument document = QJsonDocument::fromJson(file.readAll());
  if (!document.isObject()) {
    throw std::runtime_error(file.fileName().toStdString() + " is not a JSON object");
  }
  return document.object();
}

void printLine(const QString& line) {
  std::printf("%s\n", qPrintable(line));
  // When stdout is a pipe it is usually buffered in blocks; without the flush, a program reading
  // these lines could wait a long time for them.
  std::fflush(stdout);
}

// Compares ids as JSON strings only: a numeric id reads as empty and is not found. The first match
// wins.
std::optional<QJsonObject> byId(const QJsonArray& records, const QString& id) {
  for (const QJsonValue& record : records) {
    if (record.toObject().value(QStringLiteral("id")).toString() == id) {
      return record.toObject();
    }
  }
  return std::nullopt;
}

// The nested record a booking names: its id, type and name only.
QJsonObject reference(const QJsonObject& record) {
  return QJsonObject{{QStringLiteral("id"), record.value(QStringLiteral("id"))},
                     {QStringLiteral("type"), record.value(QStringLiteral("type"))},
                     {QStringLiteral("name"), record.value(QStringLiteral("name"))}};
}

// A ticket code is no file name: only [A-Za-z0-9_-] of it is kept.
QString imageName(const QString& code) {
  static const QRegularExpression unsafe(QStringLiteral("[^A-Za-z0-9_-]"));
  // "!TIXBOOKD1001" becomes "TIXBOOKD1001.png". Codes that differ only in dropped characters would
  // share one file, the later image replacing the earlier, so demo codes must differ in the
  // characters kept. The copy is needed because remove() edits in place.
  return QString(code).remove(unsafe) + QStringLiteral(".png");
}

} // namespace

DemoPlatform::DemoPlatform(FakePlatform& platform, FakePlatformServer& server, Options options,
                           QObject* parent)
    : QObject(parent), platform_(platform), server_(server), options_(std::move(options)) {
  const QJsonObject content = demoContent(options_.booking);
  // Kept as a member because it is used only when a panel is paired, long after the content read
  // here is gone.
  pairing_ = content.value(QStringLiteral("pairing")).toObject();
  platform_.registersWithOrganization = false;
  platform_.registrationAttributes = content.value(QStringLiteral("registration")).toObject();
  // The panel's day is this machine's, so that today's bookings are the terminal's today.
  const QByteArray zone = QTimeZone::systemTimeZoneId();
  // Overrides a timezone given in the content file, and falls back to UTC when the system reports
  // no zone id.
  platform_.registrationAttributes.insert(
      QStringLiteral("timezone"), QString::fromUtf8(zone.isEmpty() ? QByteArrayLiteral("UTC") : zone));
  // Runs for each registration, so a panel registered anew starts a wait of its own under its own
  // id.
  platform_.onRegistered = [this](const QString& panelId) {
    printLine(QStringLiteral("registered ") + panelId);
    pairLater(panelId);
  };
  // Must come before addBookings, which throws when a visitor's resource is not among these.
  platform_.resources = content.value(QStringLiteral("resources")).toArray();
  platform_.ticketPdf = FakePlatform::makeTicketPdf(content.value(QStringLiteral("ticket")).toString());
  addBookings(content.value(QStringLiteral("visitors")).toArray());
  if (options_.booking) {
    booking_ = std::make_unique<BookingDemo>(platform_, server_, content, options_.order);
  }

  // The panel is looked up when the scan arrives. Before one is registered the id is empty, and
  // answerScan then leaves the scanner out. The bookings go in by reference, so a check-in lasts
  // until the next scan.
  server.setHandler("POST", kApi + QStringLiteral("/scans"), [this](const RecordedRequest& request) {
    const QString panelId =
        platform_.panel ? platform_.panel->value(QStringLiteral("id")).toString() : QString();
    return answerScan(platform_.bookings, panelId, request);
  });
  server.setHandler("GET", kApi + QStringLiteral("/availability/periods"), &answerAvailability);
}

void DemoPlatform::addBookings(const QJsonArray& visitors) {
  const QDateTime now = QDateTime::currentDateTime();
  // Today's bookings: begun a moment ago, lasting the day (an hour at least).
  const QDateTime start = now.addSecs(-15 * 60);
  const QDateTime end = std::max(QDateTime(now.date(), QTime(23, 59, 59)), now.addSecs(3600));
  // Starts from an empty array, since the bookings are numbered by its size.
  platform_.bookings = QJsonArray();
  // mkpath also succeeds for a folder that already exists, so a second run can write into the same
  // one.
  if (!options_.qrFolder.isEmpty() && !QDir().mkpath(options_.qrFolder)) {
    throw std::runtime_error("cannot make the folder " + options_.qrFolder.toStdString());
  }
  for (const QJsonValue& value : visitors) {
    const QJsonObject visitor = value.toObject();
    // Counts the bookings made so far plus one, so the first is demo-booking-1 with the number
    // D-0001. Four digits are the least width, not a limit.
    const int number = static_cast<int>(platform_.bookings.size()) + 1;
    const QString code = visitor.value(QStringLiteral("code")).toString();
    const QString email = visitor.value(QStringLiteral("email")).toString();
    const auto resource = byId(platform_.resources, visitor.value(QStringLiteral("resource")).toString());
    if (!resource) {
      throw std::runtime_error("a demo visitor names no demo resource: " + code.toStdString());
    }
    // Unlike the resource, a service is optional: one that is missing or unknown is left out of
    // the booking without an error.
    const auto service = byId(resource->value(QStringLiteral("services")).toArray(),
                              visitor.value(QStringLiteral("service")).toString());
    // The null check-in and check-out dates read as empty strings in the scan's verdict, so a new
    // booking can be checked in once.
    QJsonObject booking{
        {QStringLiteral("id"), QStringLiteral("demo-booking-%1").arg(number)},
        {QStringLiteral("type"), QStringLiteral("bookings")},
        {QStringLiteral("number"), QStringLiteral("D-%1").arg(number, 4, 10, QLatin1Char('0'))},
        {QStringLiteral("code"), code},
        {QStringLiteral("email"), email},
        {QStringLiteral("status"), QStringLiteral("accepted")},
        {QStringLiteral("start_date"), start.toString(Qt::ISODate)},
        {QStringLiteral("end_date"), end.toString(Qt::ISODate)},
        {QStringLiteral("check_in_date"), QJsonValue::Null},
        {QStringLiteral("check_out_date"), QJsonValue::Null},
        {QStringLiteral("resource"), reference(*resource)},
        {QStringLiteral("queue_ticket"),
         QJsonObject{{QStringLiteral("id"), QStringLiteral("demo-queue-%1").arg(number)},
                     {QStringLiteral("type"), QStringLiteral("queue-tickets")},
                     {QStringLiteral("number"), visitor.value(QStringLiteral("queue"))}}}};
    if (service) {
      booking.insert(QStringLiteral("service"), reference(*service));
    }
    platform_.bookings.append(booking);

    // Giving both values to one arg() call fills them in together, so a code that itself contains
    // "%2" is not taken for a placeholder.
    QString line = QStringLiteral("booking %1 %2").arg(code, email);
    if (!options_.qrFolder.isEmpty()) {
      const QString path = QDir(options_.qrFolder).absoluteFilePath(imageName(code));
      if (!qrCodeImage(code, kModulePixels).save(path, "PNG")) {
        throw std::runtime_error("cannot write " + path.toStdString());
      }
      // The path is added only after the image was saved, so a printed path names a file that has
      // been written.
      line += u' ' + path;
    }
    printLine(line);
  }
}

void DemoPlatform::pairLater(const QString& panelId) {
  // Passing this as the context drops the timer if the demo is destroyed before the delay is over.
  QTimer::singleShot(options_.pairingDelay, this, [this, panelId] {
    // The pairing is told on the panel's channel: a terminal that has not subscribed yet would miss it.
    const QString channel = FakePlatform::channelOf(panelId);
    if (server_.liveUpdates().subscriberCount(channel) > 0) {
      pair(panelId);
      return;
    }
    // The lambda has to end its own connection, but connect() returns the handle only after the
    // lambda was made. The shared pointer gives both a common place for it, and the lambda's copy
    // keeps it alive until then.
    auto once = std::make_shared<QMetaObject::Connection>();
    *once = QObject::connect(&server_.liveUpdates(), &FakePusherChannels::subscribed, this,
                             [this, panelId, channel, once](const QString& subscribedChannel) {
                               // Subscriptions to other channels are passed over and the wait goes
                               // on.
                               if (subscribedChannel == channel) {
                                 // Disconnecting makes this a single event: a terminal that
                                 // subscribes again later is not paired a second time.
                                 QObject::disconnect(*once);
                                 pair(panelId);
                               }
                             });
  });
}

void DemoPlatform::pair(const QString& panelId) {
  // A panel deleted or registered anew meanwhile is not paired.
  if (platform_.updatePanel(panelId, pairing_)) {
    // Printed only when the update succeeded, so the line can be relied on as the sign that the
    // panel is paired.
    printLine(QStringLiteral("paired ") + panelId);
  }
}
