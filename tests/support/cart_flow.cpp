/*
 * Brings a visitor flow to the point where checkout or confirmation takes over. The shared part
 * shows a panel with resource 12, sets the server's free times and only then starts the booking.
 * After that the cart flow runs startCheckout(), while the anonymous flow just chooses its
 * duration.
 */
#include "support/cart_flow.h"

#include "state/session/session_controller.h"
#include "support/json_fixture.h"
#include "support/plain_json_answer.h"
#include "support/resource_interval.h"
#include "support/run_task.h"
#include "support/test_bed.h"
#include "ui/app/app_context.h"

#include <QJsonArray>
#include <QTimeZone>

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

namespace {

// The panel with a tile of resource 12, and the times around now.
std::shared_ptr<CheckInController> startBookingFlow(TestBed& bed, AppContext& app, bool anonymous) {
  QJsonObject panel = loadJsonFixture(u"core/domain/display_panel/fixtures/panel.json"_s);
  QJsonArray tiles = panel.value(u"widgets"_s).toArray();
  tiles.append(QJsonObject{{u"id"_s, u"w12"_s}, {u"resourceId"_s, u"12"_s}, {u"allowBooking"_s, anonymous}});
  panel.insert(u"widgets"_s, tiles);
  panel.insert(u"allow_anonymous_booking"_s, anonymous);
  app.session()->updateDisplay(DisplayPanel::fromJson(panel));

  // Counted in whole seconds, ten minutes from now. The start interval lasts 30 minutes and the
  // end interval 60, which matches the 60 minutes both flows choose.
  const QDateTime start =
      QDateTime::fromSecsSinceEpoch(QDateTime::currentSecsSinceEpoch() + 600, QTimeZone::utc());
  bed.server().setAnswer("GET", u"/api/v1/intervals/start"_s,
                         plainJsonAnswer({resourceInterval(start, start.addSecs(1800))}));
  bed.server().setAnswer("GET", u"/api/v1/intervals/end"_s,
                         plainJsonAnswer({resourceInterval(start, start.addSecs(3600))}));

  // The first resource is read here, so a test that wants it changed has to change it on the bed's
  // platform before.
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
