#include "state/check_in/check_in_flags.h"

#include <utility>

namespace {
// The resource ids that stand for no particular resource: check-in only, and check-in with booking.
bool isPlaceholder(const QString& resourceId) {
  return resourceId.isEmpty() || resourceId == QStringLiteral("allow");
}
} // namespace

CheckInFlags CheckInFlags::of(const std::optional<DisplayPanel>& panel, QList<Resource> resources,
                              const QString& resourceId, bool isCheckIn, CheckInInput input) {
  CheckInFlags flags;
  // With several resources (or none) the visitor of a scanned contact or customer code chooses one.
  flags.handsOverBooking = input == CheckInInput::scannedCode && resources.size() != 1;
  flags.resources = std::move(resources);
  flags.isCheckIn = isCheckIn;
  if (!panel) {
    return flags;
  }
  flags.allowCheckIn = panel->allowCheckIn;
  flags.allowCheckout = panel->allowCheckout;
  flags.allowOffSchedule = panel->allowOffSchedule;
  flags.checkInAll = panel->checkInAll;
  flags.hasBookableTile = !isPlaceholder(resourceId) && panel->tileAllowsBooking(resourceId);
  return flags;
}
