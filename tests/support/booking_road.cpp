#include "support/booking_road.h"

using namespace Qt::StringLiterals;

namespace BookingRoad {

bool toTheDurations(KioskWalk& walk, const QString& shots) {
  return walk.tap({u"Studio"_s}) && walk.reach(u"ServiceSelectionPage"_s, shots + u"_services"_s) &&
         walk.tap({u"Talk with a host"_s}) && walk.reach(u"TimeSelectionPage"_s, shots + u"_durations"_s);
}

bool toTheHosts(KioskWalk& walk, const QString& shots) {
  return toTheDurations(walk, shots) && walk.tap({u"30 min"_s}) &&
         walk.reach(u"HostSelectPage"_s, shots + u"_hosts"_s);
}

} // namespace BookingRoad
