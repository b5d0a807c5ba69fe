/*
 * Puts a list of four half-hour intervals, computed from the current UTC time, on the fake server
 * as the answer for both start and end times. The list is built once per call, so both paths
 * return the same bytes and the times do not move on with the clock.
 */
#include "support/open_times.h"

#include "support/fake_platform/fake_platform_server.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

void offerTimesFromNow(FakePlatformServer& server, std::chrono::milliseconds delay, bool available) {
  QJsonArray intervals;
  const QDateTime now = QDateTime::currentDateTimeUtc();
  // Neighbouring intervals touch: half = 1 runs from 30 to 60 minutes after now, half = 4 from 120
  // to 150.
  for (int half = 1; half <= 4; ++half) {
    intervals.append(QJsonObject{{QStringLiteral("unit"), QStringLiteral("minute")},
                                 {QStringLiteral("available"), available},
                                 {QStringLiteral("service_id"), QStringLiteral("7")},
                                 {QStringLiteral("number_available"), 1},
                                 {QStringLiteral("remaining_number_available"), available ? 1 : 0},
                                 {QStringLiteral("quota"), 1},
                                 {QStringLiteral("resource_ids"), QJsonArray{12}},
                                 {QStringLiteral("messages"), QJsonArray{}},
                                 {QStringLiteral("start_date"), now.addSecs(1800 * half).toString(Qt::ISODate)},
                                 {QStringLiteral("end_date"), now.addSecs(1800 * (half + 1)).toString(Qt::ISODate)}});
  }
  const QByteArray body = QJsonDocument(intervals).toJson();
  for (const QString& path : {QStringLiteral("/api/v1/intervals/start"), QStringLiteral("/api/v1/intervals/end")}) {
    server.setAnswer("GET", path, FakeAnswer::raw(200, body, "application/json").after(delay));
  }
}
