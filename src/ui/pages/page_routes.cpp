/*
 * Builds the route values that navigation works with: a name paired with a closure that creates
 * the page when it is called. Making a route therefore creates no widget, and whatever the page
 * needs later must be held by the closure. The context is captured by reference and has to outlive
 * the route, while bookings, errors and ids are copied in. Three helpers cover the placeholder,
 * session error and configuration state pages, and rootPageRoute() maps a decided start page onto
 * the other functions.
 */
#include "ui/pages/page_routes.h"

#include "ui/app/app_context.h"
#include "ui/pages/check_in/check_in_failure_page.h"
#include "ui/pages/check_in/check_in_page.h"
#include "ui/pages/check_in/success_page.h"
#include "ui/pages/pairing/pairing_page.h"
#include "ui/pages/placeholder_page.h"
#include "ui/pages/status/configuration_state_page.h"
#include "ui/pages/status/off_schedule_page.h"
#include "ui/pages/status/session_error_page.h"

namespace {

// The name is copied into the closure because the argument is often a temporary that is gone by
// the time the page is built.
PageRoute placeholder(const QString& name) {
  return PageRoute{name, [name] { return new PlaceholderPage(name); }};
}

// The same kind picks both the name and the page, so the two cannot drift apart.
// handleErrorsRoute() compares route names to tell whether an error page is already showing, so a
// name must stay tied to its kind.
PageRoute sessionErrorRoute(AppContext& app, SessionErrorKind kind) {
  return PageRoute{SessionErrorPage::routeNameOf(kind),
                   [&app, kind] { return new SessionErrorPage(app, kind); }};
}

PageRoute configurationStateRoute(AppContext& app, ConfigurationState state) {
  return PageRoute{ConfigurationStatePage::routeNameOf(state),
                   [&app, state] { return new ConfigurationStatePage(app, state); }};
}

} // namespace

// The icons are fetched when the page is built, not when the route is made.
PageRoute pairingPageRoute(AppContext& app) {
  return PageRoute{QStringLiteral("PairingPage"), [&app] { return new PairingPage(app, app.icons()); }};
}

PageRoute welcomePageRoute(AppContext&) {
  return placeholder(QStringLiteral("WelcomePage"));
}

PageRoute checkInOutGatewayPageRoute(AppContext&) {
  return placeholder(QStringLiteral("CheckInOutGatewayPage"));
}

PageRoute checkInWelcomePageRoute(AppContext&) {
  return placeholder(QStringLiteral("CheckInWelcomePage"));
}

// The resource is copied, so the caller may pass a local one, as rootPageRoute() does.
PageRoute checkInPageRoute(AppContext& app, const Resource& resource, bool isCheckIn) {
  return PageRoute{CheckInPage::routeName(), [&app, resource, isCheckIn] { return new CheckInPage(app, resource, isCheckIn); }};
}

PageRoute resourceSelectionPageRoute(AppContext&, const std::optional<QString>&) {
  return placeholder(QStringLiteral("ResourceSelectionPage"));
}

PageRoute serviceSelectionPageRoute(AppContext&, const Resource&) {
  return placeholder(QStringLiteral("ServiceSelectionPage"));
}

// Carries the same route name as the overload that takes a resource, so a comparison by name
// cannot tell the two apart.
PageRoute serviceSelectionPageRoute(AppContext&, std::shared_ptr<CheckInController>) {
  return placeholder(QStringLiteral("ServiceSelectionPage"));
}

PageRoute timeSelectionPageRoute(AppContext&, std::shared_ptr<CheckInController>) {
  return placeholder(QStringLiteral("TimeSelectionPage"));
}

// The id is captured by value; a captured reference could dangle once the caller's string is gone.
PageRoute offSchedulePageRoute(AppContext& app, const QString& resourceId) {
  return PageRoute{OffSchedulePage::kRouteName,
                   [&app, resourceId] { return new OffSchedulePage(app, resourceId); }};
}

PageRoute hostSelectPageRoute(AppContext&) {
  return placeholder(QStringLiteral("HostSelectPage"));
}

PageRoute formsPageRoute(AppContext&) {
  return placeholder(QStringLiteral("FormsPage"));
}

PageRoute personalizationPageRoute(AppContext&) {
  return placeholder(QStringLiteral("PersonalizationPage"));
}

PageRoute documentSignaturePageRoute(AppContext&) {
  return placeholder(QStringLiteral("DocumentSignaturePage"));
}

PageRoute checkoutConfirmationPageRoute(AppContext&) {
  return placeholder(QStringLiteral("CheckoutConfirmationPage"));
}

// The closure holds a share of the flow, which keeps the controller alive for as long as the route
// or a copy of it exists, even if the page that started the flow is gone.
PageRoute successPageRoute(AppContext& app, const BookingOrder& booking,
                           std::shared_ptr<CheckInController> flow, bool isCheckIn) {
  return PageRoute{QStringLiteral("SuccessPage"), [&app, booking, flow, isCheckIn] {
                     return new SuccessPage(app, booking, flow, isCheckIn);
                   }};
}

PageRoute checkInFailurePageRoute(AppContext& app, const ErrorModel& error,
                                  const std::optional<BookingOrder>& booking, bool isCheckIn) {
  return PageRoute{QStringLiteral("CheckInFailurePage"), [&app, error, booking, isCheckIn] {
                     return new CheckInFailurePage(app, error, booking, isCheckIn);
                   }};
}

PageRoute outOfOrderPageRoute(AppContext& app) {
  return configurationStateRoute(app, ConfigurationState::outOfOrder);
}

PageRoute noResourcesPageRoute(AppContext& app) {
  return configurationStateRoute(app, ConfigurationState::noResources);
}

PageRoute outOfServicePageRoute(AppContext& app) {
  return configurationStateRoute(app, ConfigurationState::outOfService);
}

PageRoute noInternetPageRoute(AppContext& app) {
  return sessionErrorRoute(app, SessionErrorKind::noInternet);
}

PageRoute reauthenticatePageRoute(AppContext& app) {
  return sessionErrorRoute(app, SessionErrorKind::reauthenticate);
}

PageRoute generalErrorPageRoute(AppContext& app) {
  return sessionErrorRoute(app, SessionErrorKind::generalError);
}

PageRoute settingsCodeInputPageRoute(AppContext&, const std::optional<PageRoute>&) {
  return placeholder(QStringLiteral("SettingsCodeInputPage"));
}

PageRoute printersPageRoute(AppContext&) {
  return placeholder(QStringLiteral("PrintersPage"));
}

PageRoute rootPageRoute(AppContext& app, const RootPage& page) {
  // A start page without a resource gets a default-constructed one instead of failing. The value
  // matters just to the checkIn and serviceSelection cases, which pass it on.
  const Resource resource = page.resource.value_or(Resource{});
  // There is no default label, so a compiler that checks enum switches can point out a kind added
  // later without a case here.
  switch (page.kind) {
  case RootPageKind::pairing:
    return pairingPageRoute(app);
  case RootPageKind::outOfOrder:
    return outOfOrderPageRoute(app);
  case RootPageKind::noResources:
    return noResourcesPageRoute(app);
  case RootPageKind::outOfService:
    return outOfServicePageRoute(app);
  case RootPageKind::checkIn:
    return checkInPageRoute(app, resource, page.isCheckIn);
  case RootPageKind::welcome:
    return welcomePageRoute(app);
  case RootPageKind::checkInOutGateway:
    return checkInOutGatewayPageRoute(app);
  case RootPageKind::checkInWelcome:
    return checkInWelcomePageRoute(app);
  case RootPageKind::resourceSelection:
    return resourceSelectionPageRoute(app);
  case RootPageKind::serviceSelection:
    return serviceSelectionPageRoute(app, resource);
  }
  // Reached when the kind matches no case above; the terminal then starts on the pairing page.
  return pairingPageRoute(app);
}
