/*
 * Prepares what a booking test shows and what its platform answers. Panels and intervals start
 * from shared fixtures and replace just the fields that matter for booking, so the rest keeps the
 * fixtures' values. offerDurations() sets the server's answers for free times, while
 * addFullDayService() edits the resource data of the fake platform.
 */
#include "support/booking_panel.h"

#include "support/fake_platform/fake_platform.h"
#include "support/fake_platform/fake_platform_server.h"
#include "support/fixture_panel.h"
#include "support/json_fixture.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

DisplayItem bookingTile(const QString& resourceId, bool allowBooking) {
  return DisplayItem{QStringLiteral("tile-") + resourceId, resourceId, std::nullopt, std::nullopt,
                     allowBooking};
}

DisplayPanel bookingPanel(const QList<DisplayItem>& tiles, bool anonymous) {
  DisplayPanel panel = fixturePanel();
  panel.allowBooking = true;
  panel.allowAnonymousBooking = anonymous;
  panel.allowCheckIn = false;
  panel.allowCheckout = false;
  panel.allowInteraction = true;
  panel.allowOffSchedule = true;
  panel.showStartScreen = true;
  panel.scannerType = ScannerType::none;
  panel.widgets = tiles;
  panel.secondaryWidgets = {};
  return panel;
}

namespace {
// A free interval in the form the platform lists them.
QJsonObject interval(const QDateTime& start, const QDateTime& end) {
  // The fixture's second entry serves as the template; service and times are replaced below.
  QJsonObject free =
      loadJsonFixtureArray(QStringLiteral("core/domain/service_configuration/fixtures/start_intervals.json"))
          .at(1)
          .toObject();
  free.insert(QStringLiteral("service_id"), QStringLiteral("7"));
  free.insert(QStringLiteral("start_date"), start.toString(Qt::ISODate));
  free.insert(QStringLiteral("end_date"), end.toString(Qt::ISODate));
  return free;
}
} // namespace

void offerDurations(FakePlatformServer& server, const QList<std::chrono::seconds>& durations,
                    std::chrono::milliseconds delay) {
  // Each end interval begins at this same start: durations of 30 and 60 minutes give ends 60 and
  // 90 minutes from now.
  const QDateTime start = QDateTime::currentDateTimeUtc().addSecs(1800);
  QJsonArray ends;
  for (const std::chrono::seconds duration : durations) {
    ends.append(interval(start, start.addSecs(duration.count())));
  }
  // The start's own interval is half an hour long, whatever durations are offered.
  const QJsonArray starts{interval(start, start.addSecs(1800))};
  // Both answers wait for the same delay, so a test can watch the page while either is pending.
  const auto answer = [delay](const QJsonArray& body) {
    return FakeAnswer::raw(200, QJsonDocument(body).toJson(), "application/json").after(delay);
  };
  server.setAnswer("GET", QStringLiteral("/api/v1/intervals/start"), answer(starts));
  server.setAnswer("GET", QStringLiteral("/api/v1/intervals/end"), answer(ends));
}

void addFullDayService(FakePlatform& platform) {
  // Qt's JSON objects and arrays are values: the room and its services are copies here, and the
  // change reaches the platform only through the replace() at the end. The new service copies the
  // first one and differs in id and name alone.
  QJsonObject room = platform.resources.at(0).toObject();
  QJsonArray offered = room.value(QStringLiteral("services")).toArray();
  QJsonObject second = offered.at(0).toObject();
  second.insert(QStringLiteral("id"), QStringLiteral("8"));
  second.insert(QStringLiteral("name"), QStringLiteral("Full day"));
  offered.append(second);
  room.insert(QStringLiteral("services"), offered);
  platform.resources.replace(0, room);
}
