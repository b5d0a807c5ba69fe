/*
 * Builds the answers for scans, opening periods and bookable intervals out of the request, the
 * clock and the arrays the caller passes in. Only scans change anything: verdict edits a copy of
 * the booking and answerScan writes it back into the caller's array, which is how a later scan
 * knows of an earlier one. The start and end times share freeInterval and plainArray, and the end
 * times also look up the asked service for its durations. Apart from a counter for scan ids,
 * nothing is kept here between calls.
 */
#include "demo_answers.h"

#include "support/fake_platform/json_api_document.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>

namespace {

// This text is stored as the check-in or check-out date, and comes back as scanned_at when the
// same scan is repeated.
QString nowText() {
  return QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs);
}

// The status of the scan, and the booking as the scan leaves it.
QString verdict(QJsonObject& booking, bool checkIn, const QStringList& allowedResources, QJsonObject& meta) {
  const QString resourceId =
      booking.value(QStringLiteral("resource")).toObject().value(QStringLiteral("id")).toString();
  // An empty list means no restriction. This test comes first, so a scan for the wrong resource
  // does not reveal whether the booking was already scanned.
  if (!allowedResources.isEmpty() && !allowedResources.contains(resourceId)) {
    return QStringLiteral("resource_not_allowed");
  }
  const QString checkedIn = booking.value(QStringLiteral("check_in_date")).toString();
  const QString checkedOut = booking.value(QStringLiteral("check_out_date")).toString();
  // Picks the date that belongs to this kind of scan. A JSON null reads as an empty string, so an
  // empty text means it has not happened yet.
  const QString& earlier = checkIn ? checkedIn : checkedOut;
  if (!earlier.isEmpty()) {
    meta.insert(QStringLiteral("scanned_at"), earlier);
    return QStringLiteral("scanned");
  }
  if (!checkIn && checkedIn.isEmpty()) {
    return QStringLiteral("invalid");
  }
  // The only path that changes the booking. For a fresh one, a check-out gives "invalid", a
  // check-in "valid", a second check-in "scanned", and then a check-out "valid".
  booking.insert(checkIn ? QStringLiteral("check_in_date") : QStringLiteral("check_out_date"), nowText());
  return QStringLiteral("valid");
}

} // namespace

FakeAnswer answerScan(QJsonArray& bookings, const QString& panelId, const RecordedRequest& request) {
  const QString code = request.queryValues(QStringLiteral("code")).value(0);
  const QString scanType = request.queryValues(QStringLiteral("scan_type")).value(0);
  for (int i = 0; i < bookings.size(); ++i) {
    QJsonObject booking = bookings.at(i).toObject();
    // An empty code is passed over first, because a booking without a code also reads as empty and
    // would match it.
    if (code.isEmpty() || booking.value(QStringLiteral("code")).toString() != code) {
      continue;
    }
    QJsonObject meta;
    // Whatever is not "check_out" counts as a check-in, a missing scan type included, though the
    // reply repeats the type as it was sent.
    const QString status = verdict(booking, scanType != QStringLiteral("check_out"),
                                   request.queryValues(QStringLiteral("allowed_resources[]")), meta);
    // toObject() gave a copy, so the date that verdict may have set is lost unless the record is
    // put back.
    bookings.replace(i, booking);
    // Static, so the ids run on over all calls: demo-scan-1, demo-scan-2. Refused scans are
    // numbered too, unknown codes are not.
    static int scans = 0;
    QJsonObject scan{{QStringLiteral("id"), QStringLiteral("demo-scan-%1").arg(++scans)},
                     {QStringLiteral("type"), QStringLiteral("scans")},
                     {QStringLiteral("scan_type"), scanType},
                     {QStringLiteral("status"), status},
                     {QStringLiteral("scannable"), booking}};
    // verdict fills meta only for a repeated scan, so the other answers have no meta key.
    if (!meta.isEmpty()) {
      scan.insert(QStringLiteral("meta"), meta);
    }
    if (!panelId.isEmpty()) {
      scan.insert(QStringLiteral("scanner"),
                  QJsonObject{{QStringLiteral("id"), panelId},
                              {QStringLiteral("type"), QStringLiteral("display-panels")}});
    }
    return FakeAnswer::json(jsonApiDocument(scan));
  }
  return FakeAnswer::errors(
      404, {QJsonObject{{QStringLiteral("title"), QStringLiteral("Not found")},
                        {QStringLiteral("detail"), QStringLiteral("No booking has this code")}}});
}

FakeAnswer answerAvailability(const RecordedRequest& request) {
  const QDateTime now = QDateTime::currentDateTimeUtc();
  // The default of an hour ago stands in only for a missing parameter; one that is sent is
  // repeated unchecked, even when empty. The end defaults to a day from now in the same way.
  const QString start =
      request.queryValues(QStringLiteral("start_date")).value(0, now.addSecs(-3600).toString(Qt::ISODate));
  const QString end =
      request.queryValues(QStringLiteral("end_date")).value(0, now.addDays(1).toString(Qt::ISODate));
  QJsonObject periods;
  // The periods are keyed by resource id, so an id asked twice appears once, and a request without
  // ids gets an empty object.
  for (const QString& id : request.queryValues(QStringLiteral("r[]"))) {
    periods.insert(id, QJsonArray{QJsonObject{{QStringLiteral("start_date"), start},
                                              {QStringLiteral("end_date"), end}}});
  }
  return FakeAnswer::raw(200, QJsonDocument(periods).toJson(QJsonDocument::Compact), "application/json");
}

namespace {

constexpr qint64 kQuarterSeconds = 15 * 60;
// 32 starts of 15 minutes each make 480 minutes, or eight hours.
constexpr int kStartsOffered = 32;

// Only the two dates vary; the counts and the resource id are the same for each interval, whatever
// was asked.
QJsonObject freeInterval(const QDateTime& start, const QDateTime& end) {
  return {{QStringLiteral("unit"), QStringLiteral("minute")},
          {QStringLiteral("available"), true},
          {QStringLiteral("number_available"), 1},
          {QStringLiteral("remaining_number_available"), 1},
          {QStringLiteral("quota"), 1},
          {QStringLiteral("resource_ids"), QJsonArray{1}},
          {QStringLiteral("messages"), QJsonArray{}},
          {QStringLiteral("start_date"), start.toString(Qt::ISODate)},
          {QStringLiteral("end_date"), end.toString(Qt::ISODate)}};
}

FakeAnswer plainArray(const QJsonArray& array) {
  return FakeAnswer::raw(200, QJsonDocument(array).toJson(QJsonDocument::Compact), "application/json");
}

// The service the request names by its "service_id[<id>]" key, among the resource's.
QJsonObject askedService(const QJsonArray& resources, const RecordedRequest& request) {
  const QString resourceId = request.queryValues(QStringLiteral("resource_id")).value(0);
  QString serviceId;
  for (const auto& [key, value] : request.query) {
    if (key.startsWith(QStringLiteral("service_id[")) && key.endsWith(u']')) {
      // The prefix "service_id[" has 11 characters and the bracket at the end one, so
      // "service_id[42]" gives "42". If several such keys are sent, the last one counts.
      serviceId = key.mid(11).chopped(1);
    }
  }
  for (const QJsonValue& resource : resources) {
    if (resource.toObject().value(QStringLiteral("id")).toVariant().toString() != resourceId) {
      continue;
    }
    for (const QJsonValue& service : resource.toObject().value(QStringLiteral("services")).toArray()) {
      if (service.toObject().value(QStringLiteral("id")).toVariant().toString() == serviceId) {
        return service.toObject();
      }
    }
  }
  // An empty object lets the caller fall back on its default durations instead of failing.
  return {};
}

} // namespace

FakeAnswer answerStartIntervals(const RecordedRequest&) {
  const qint64 now = QDateTime::currentSecsSinceEpoch();
  // Taking off the remainder rounds down to the quarter: 10:07:30 becomes 10:00:00. The first
  // start offered may thus lie up to 15 minutes back, and the last one here is 17:45.
  QDateTime start = QDateTime::fromSecsSinceEpoch(now - now % kQuarterSeconds, Qt::UTC);
  QJsonArray starts;
  for (int i = 0; i < kStartsOffered; ++i) {
    starts.append(freeInterval(start, start.addSecs(kQuarterSeconds)));
    start = start.addSecs(kQuarterSeconds);
  }
  return plainArray(starts);
}

FakeAnswer answerEndIntervals(const QJsonArray& resources, const RecordedRequest& request) {
  const QDateTime start =
      QDateTime::fromString(request.queryValues(QStringLiteral("date_time")).value(0), Qt::ISODate);
  // A missing date_time parses as invalid too, so it gets the same 422 answer.
  if (!start.isValid()) {
    return FakeAnswer::errors(422, {QJsonObject{{QStringLiteral("title"), QStringLiteral("Invalid start")}}});
  }
  const QJsonObject service = askedService(resources, request);
  // Each default builds on the line before: without settings the shortest is 30 minutes, and the
  // longest and the step equal it, which offers a single end.
  const int shortest = service.value(QStringLiteral("min_duration")).toInt(30);
  // Never below the shortest, so at least one end time is offered.
  const int longest = std::max(shortest, service.value(QStringLiteral("max_duration")).toInt(shortest));
  // At least 1, because a step of zero would keep the loop below from ending.
  const int step = std::max(1, service.value(QStringLiteral("booking_interval")).toInt(shortest));
  QJsonArray ends;
  // With 30, 100 and a step of 30, a start at 10:00 gets ends at 10:30, 11:00 and 11:30; 120
  // minutes would pass the longest and is left out.
  for (int minutes = shortest; minutes <= longest; minutes += step) {
    ends.append(freeInterval(start, start.addSecs(minutes * 60)));
  }
  return plainArray(ends);
}
