#include "ui/pages/page_routes.h"

#include "ui/app/app_context.h"
#include "ui/pages/check_in_failure_page.h"
#include "ui/pages/check_in_page.h"
#include "ui/pages/pairing_page.h"
#include "ui/pages/placeholder_page.h"
#include "ui/pages/success_page.h"

namespace {

PageRoute placeholder(const QString& name) {
  return PageRoute{name, [name] { return new PlaceholderPage(name); }};
}

} // namespace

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

PageRoute checkInPageRoute(AppContext& app, const Resource& resource, bool isCheckIn) {
  return PageRoute{CheckInPage::routeName(), [&app, resource, isCheckIn] { return new CheckInPage(app, resource, isCheckIn); }};
}

PageRoute resourceSelectionPageRoute(AppContext&, const std::optional<QString>&) {
  return placeholder(QStringLiteral("ResourceSelectionPage"));
}

PageRoute serviceSelectionPageRoute(AppContext&, const Resource&) {
  return placeholder(QStringLiteral("ServiceSelectionPage"));
}

PageRoute serviceSelectionPageRoute(AppContext&, std::shared_ptr<CheckInController>) {
  return placeholder(QStringLiteral("ServiceSelectionPage"));
}

PageRoute timeSelectionPageRoute(AppContext&, std::shared_ptr<CheckInController>) {
  return placeholder(QStringLiteral("TimeSelectionPage"));
}

PageRoute offSchedulePageRoute(AppContext&, const QString&) {
  return placeholder(QStringLiteral("OffSchedulePage"));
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

PageRoute outOfOrderPageRoute(AppContext&) {
  return placeholder(QStringLiteral("OutOfOrderPage"));
}

PageRoute noResourcesPageRoute(AppContext&) {
  return placeholder(QStringLiteral("NoResourcesPage"));
}

PageRoute outOfServicePageRoute(AppContext&) {
  return placeholder(QStringLiteral("OutOfServicePage"));
}

PageRoute noInternetPageRoute(AppContext&) {
  return placeholder(QStringLiteral("NoInternetPage"));
}

PageRoute reauthenticatePageRoute(AppContext&) {
  return placeholder(QStringLiteral("ReauthenticatePage"));
}

PageRoute generalErrorPageRoute(AppContext&) {
  return placeholder(QStringLiteral("GeneralErrorPage"));
}

PageRoute settingsCodeInputPageRoute(AppContext&, const std::optional<PageRoute>&) {
  return placeholder(QStringLiteral("SettingsCodeInputPage"));
}

PageRoute printersPageRoute(AppContext&) {
  return placeholder(QStringLiteral("PrintersPage"));
}

PageRoute rootPageRoute(AppContext& app, const RootPage& page) {
  const Resource resource = page.resource.value_or(Resource{});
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
  return pairingPageRoute(app);
}
