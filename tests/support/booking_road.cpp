/*
 * Walks a visitor through the booking pages by tapping labels and waiting for each page's route.
 * The steps are chained, so the first one that fails ends the walk with false and nothing further
 * is tapped. With shots "a" the first picture is named "a_services".
 */
#include "support/booking_road.h"
#include "ui/pages/booking/service_selection_page.h"
#include "ui/pages/booking/time_selection_page.h"
#include "ui/pages/checkout/host_select_page.h"

using namespace Qt::StringLiterals;

namespace BookingRoad {

bool toTheDurations(KioskWalk& walk, const QString& shots) {
  return walk.tap({u"Studio"_s}) && walk.reach(ServiceSelectionPage::routeName(), shots + u"_services"_s) &&
         walk.tap({u"Talk with a host"_s}) &&
         walk.reach(TimeSelectionPage::routeName(), shots + u"_durations"_s);
}

bool toTheHosts(KioskWalk& walk, const QString& shots) {
  return toTheDurations(walk, shots) && walk.tap({u"30 min"_s}) &&
         walk.reach(HostSelectPage::routeName(), shots + u"_hosts"_s);
}

} // namespace BookingRoad
