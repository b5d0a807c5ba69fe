/*
 * Chooses the page the panel opens on by a chain of tests where the first match wins, so a later
 * test may rely on what the earlier ones ruled out. Unusable panels go first, then panels without
 * interaction, then the start screen and gateway, and last the mix of booking, check-in and
 * checkout. Two helpers tell whether resources are to be loaded and whether their first answer is
 * still awaited.
 */
#include "state/root_page.h"

#include <algorithm>

namespace {

// A resource with only an id, standing for "no particular resource" on the check-in page.
Resource resourceWithId(const QString& id) {
  Resource resource;
  resource.id = id;
  return resource;
}

RootPage checkInPage(const Resource& resource, bool isCheckIn) {
  return RootPage{RootPageKind::checkIn, resource, isCheckIn, false};
}

} // namespace

RootPage decideRootPage(const std::optional<DisplayPanel>& panel, const QList<Resource>& resources,
                        const RootPageOptions& options) {
  if (!panel || !panel->organization) {
    return {RootPageKind::pairing};
  }
  if (panel->closed) {
    return {RootPageKind::outOfOrder};
  }
  const QList<DisplayItem>& tiles = panel->widgets;
  const bool anyTileNamesAResource = std::any_of(
      tiles.begin(), tiles.end(), [](const DisplayItem& tile) { return tile.resourceId.has_value(); });
  if (!anyTileNamesAResource) {
    return {RootPageKind::noResources};
  }
  // all_of is true for an empty list, so without the first test resources not yet loaded would
  // count as having no services.
  if (!resources.isEmpty() && std::all_of(resources.begin(), resources.end(), [&tiles](const Resource& r) {
        return r.getServices(tiles).isEmpty();
      })) {
    return {RootPageKind::noResources};
  }
  const bool booking = panel->allowDisplayBooking();
  if (!booking && !panel->allowCheckIn && !panel->allowCheckout) {
    return {RootPageKind::outOfService};
  }
  if (!panel->allowInteraction) {
    return resources.isEmpty() ? RootPage{RootPageKind::noResources} : checkInPage(resources.first(), true);
  }
  if (panel->showStartScreen && !options.skipStart) {
    return {RootPageKind::welcome};
  }
  if ((panel->allowCheckIn || booking) && panel->allowCheckout && !options.skipCheckInOutGateway) {
    return {RootPageKind::checkInOutGateway};
  }
  // When this holds, neither check-in nor booking is allowed, since with either the gateway above
  // would have been taken.
  if (panel->allowCheckout && !options.skipCheckInOutGateway) {
    return checkInPage(resourceWithId(QString()), false);
  }
  if (panel->allowCheckIn && !booking) {
    return checkInPage(resourceWithId(QString()), true);
  }
  if (booking && !panel->allowCheckIn) {
    // Having no resources also leads to the selection page; past this test first() is valid.
    if (resources.size() != 1) {
      return {RootPageKind::resourceSelection};
    }
    if (!options.hasCheckInController) {
      return RootPage{RootPageKind::serviceSelection, resources.first(), true, false};
    }
    const RootPageKind own =
        options.skipCheckInOutGateway ? RootPageKind::checkInOutGateway : RootPageKind::welcome;
    return RootPage{own, std::nullopt, true, true};
  }
  if (booking && panel->allowCheckIn) {
    return panel->allowAnonymousBooking ? RootPage{RootPageKind::checkInWelcome}
                                        : checkInPage(resourceWithId(QStringLiteral("allow")), true);
  }
  // What is left is checkout alone with the gateway skipped.
  return {RootPageKind::checkInWelcome};
}

bool loadsResources(const std::optional<DisplayPanel>& panel) {
  return panel && !panel->widgets.isEmpty() && panel->widgets.first().resourceId.has_value();
}

bool awaitsFirstResources(const std::optional<DisplayPanel>& panel, const ResourceDetailsState& resources) {
  // A loaded but empty list ends the wait, and so does a failure.
  return loadsResources(panel) && !resources.resources && resources.status != StateStatus::failure;
}
