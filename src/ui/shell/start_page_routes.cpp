/*
 * Turns a start page kind into the route of the page that shows it, through one switch that keeps
 * nothing between calls. The context goes on to every route, and the three kinds for a terminal
 * that cannot serve share one page, told apart by the state passed to it.
 */
#include "ui/shell/start_page_routes.h"

#include "ui/pages/booking/resource_selection_page.h"
#include "ui/pages/booking/service_selection_page.h"
#include "ui/pages/check_in/check_in_page.h"
#include "ui/pages/pairing/pairing_page.h"
#include "ui/pages/start/check_in_out_gateway_page.h"
#include "ui/pages/start/check_in_welcome_page.h"
#include "ui/pages/start/welcome_page.h"
#include "ui/pages/status/configuration_state_page.h"

PageRoute routeForStartPage(AppContext& app, const RootPage& page) {
  // Only the check-in and service selection branches read this; without a resource they get a
  // default-made one.
  const Resource resource = page.resource.value_or(Resource{});
  switch (page.kind) {
  case RootPageKind::pairing:
    return PairingPage::route(app);
  case RootPageKind::outOfOrder:
    return ConfigurationStatePage::route(app, ConfigurationState::outOfOrder);
  case RootPageKind::noResources:
    return ConfigurationStatePage::route(app, ConfigurationState::noResources);
  case RootPageKind::outOfService:
    return ConfigurationStatePage::route(app, ConfigurationState::outOfService);
  case RootPageKind::checkIn:
    return CheckInPage::route(app, resource, page.isCheckIn);
  case RootPageKind::welcome:
    return WelcomePage::route(app);
  case RootPageKind::checkInOutGateway:
    return CheckInOutGatewayPage::route(app);
  case RootPageKind::checkInWelcome:
    return CheckInWelcomePage::route(app);
  case RootPageKind::resourceSelection:
    return ResourceSelectionPage::route(app);
  case RootPageKind::serviceSelection:
    return ServiceSelectionPage::route(app, resource);
  }
  // The switch has no default, so a compiler can warn about a kind left out; a value outside the
  // list ends at pairing.
  return PairingPage::route(app);
}
