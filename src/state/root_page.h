#pragma once

#include "core/domain/display_panel/display_panel.h"
#include "core/domain/resource/resource.h"
#include "state/resource/resource_details_state.h"

#include <QList>

#include <optional>

// The start pages the panel's flags can lead to.
enum class RootPageKind {
  pairing,
  outOfOrder,
  noResources,
  outOfService,
  checkIn,
  welcome,
  checkInOutGateway,
  checkInWelcome,
  resourceSelection,
  serviceSelection,
};

// The start page for a panel and the loaded resources. `resource` is set for the check-in and the
// service selection pages (an empty id, or "allow", means no particular resource); `isCheckIn` says
// the check-in page's mode. `startsBooking`: the caller's flow holder starts the on-the-spot booking,
// and the route is the caller's own page, so nothing is pushed.
struct RootPage {
  RootPageKind kind = RootPageKind::pairing;
  std::optional<Resource> resource{};
  bool isCheckIn = true;
  bool startsBooking = false;

  bool operator==(const RootPage&) const = default;
};

struct RootPageOptions {
  // The caller has a flow holder of its own (the welcome and gateway pages when a visitor taps on).
  bool hasCheckInController = false;
  bool skipCheckInOutGateway = false;
  bool skipStart = false;
};

// The one place where the panel's feature flags become a screen. `resources` are those loaded for the
// panel's tiles, empty while none are loaded.
RootPage decideRootPage(const std::optional<DisplayPanel>& panel, const QList<Resource>& resources,
                        const RootPageOptions& options = {});

// The terminal loads the resources of a panel whose first main tile names one.
bool loadsResources(const std::optional<DisplayPanel>& panel);

// The start page is still to wait: the panel's resources are loaded, none have come in yet and no
// load of them has failed. Decided now, it would read "not loaded" as "none".
bool awaitsFirstResources(const std::optional<DisplayPanel>& panel, const ResourceDetailsState& resources);
