#include "support/cart_flow.h"

#include "state/session/session_controller.h"
#include "support/json_fixture.h"
#include "support/run_task.h"
#include "support/test_bed.h"
#include "ui/app/app_context.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTimeZone>

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

namespace {

QJsonObject interval(const QDateTime& start, const QDateTime& end) {
  return {{u"unit"_s, u"minute"_s},
          {u"available"_s, true},
          {u"number_available"_s, 1},
          {u"remaining_number_available"_s, 1},
          {u"quota"_s, 1},
          {u"resource_ids"_s, QJsonArray{12}},
          {u"messages"_s, QJsonArray{}},
          {u"start_date"_s, start.toString(Qt::ISODate)},
          {u"end_date"_s, end.toString(Qt::ISODate)}};
}

FakeAnswer plainJson(const QJsonArray& body) {
  return FakeAnswer::raw(200, QJsonDocument(body).toJson(), "application/json");
}

// The panel with a tile of resource 12, and the times around now.
std::shared_ptr<CheckInController> startBookingFlow(TestBed& bed, AppContext& app, bool anonymous) {
  QJsonObject panel = loadJsonFixture(u"core/domain/display_panel/fixtures/panel.json"_s);
  QJsonArray tiles = panel.value(u"widgets"_s).toArray();
  tiles.append(QJsonObject{{u"id"_s, u"w12"_s}, {u"resourceId"_s, u"12"_s}, {u"allowBooking"_s, anonymous}});
  panel.insert(u"widgets"_s, tiles);
  panel.insert(u"allow_anonymous_booking"_s, anonymous);
  app.session()->updateDisplay(DisplayPanel::fromJson(panel));

  const QDateTime start =
      QDateTime::fromSecsSinceEpoch(QDateTime::currentSecsSinceEpoch() + 600, QTimeZone::utc());
  bed.server().setAnswer("GET", u"/api/v1/intervals/start"_s,
                         plainJson({interval(start, start.addSecs(1800))}));
  bed.server().setAnswer("GET", u"/api/v1/intervals/end"_s,
                         plainJson({interval(start, start.addSecs(3600))}));

  auto flow =
      std::make_shared<CheckInController>(Resource::fromJson(bed.platform().resources.at(0).toObject()),
                                          app.session(), app.services(), app.http());
  runTask(flow->startBooking({}));
  return flow;
}

} // namespace

std::shared_ptr<CheckInController> startCartFlow(TestBed& bed, AppContext& app) {
  auto flow = startBookingFlow(bed, app, false);
  runTask(flow->startCheckout(u"12"_s, 60min));
  return flow;
}

std::shared_ptr<CheckInController> startAnonymousFlow(TestBed& bed, AppContext& app) {
  auto flow = startBookingFlow(bed, app, true);
  flow->setDuration(60min);
  return flow;
}
