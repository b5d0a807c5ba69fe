#include "ui/pages/page_routes.h"

#include "ui/pages/placeholder_page.h"

namespace {

PageRoute placeholder(const QString& name) {
  return PageRoute{name, [name] { return new PlaceholderPage(name); }};
}

} // namespace

PageRoute pairingPageRoute() {
  return placeholder(QStringLiteral("PairingPage"));
}

PageRoute welcomePageRoute() {
  return placeholder(QStringLiteral("WelcomePage"));
}

PageRoute checkInOutGatewayPageRoute() {
  return placeholder(QStringLiteral("CheckInOutGatewayPage"));
}

PageRoute checkInWelcomePageRoute() {
  return placeholder(QStringLiteral("CheckInWelcomePage"));
}

PageRoute checkInPageRoute(const Resource&, bool) {
  return placeholder(QStringLiteral("CheckInPage"));
}

PageRoute resourceSelectionPageRoute(const std::optional<QString>&) {
  return placeholder(QStringLiteral("ResourceSelectionPage"));
}

PageRoute serviceSelectionPageRoute(const Resource&) {
  return placeholder(QStringLiteral("ServiceSelectionPage"));
}

PageRoute offSchedulePageRoute(const QString&) {
  return placeholder(QStringLiteral("OffSchedulePage"));
}

PageRoute hostSelectPageRoute() {
  return placeholder(QStringLiteral("HostSelectPage"));
}

PageRoute formsPageRoute() {
  return placeholder(QStringLiteral("FormsPage"));
}

PageRoute personalizationPageRoute() {
  return placeholder(QStringLiteral("PersonalizationPage"));
}

PageRoute documentSignaturePageRoute() {
  return placeholder(QStringLiteral("DocumentSignaturePage"));
}

PageRoute checkoutConfirmationPageRoute() {
  return placeholder(QStringLiteral("CheckoutConfirmationPage"));
}

PageRoute successPageRoute(const BookingOrder&, bool) {
  return placeholder(QStringLiteral("SuccessPage"));
}

PageRoute outOfOrderPageRoute() {
  return placeholder(QStringLiteral("OutOfOrderPage"));
}

PageRoute noResourcesPageRoute() {
  return placeholder(QStringLiteral("NoResourcesPage"));
}

PageRoute outOfServicePageRoute() {
  return placeholder(QStringLiteral("OutOfServicePage"));
}

PageRoute noInternetPageRoute() {
  return placeholder(QStringLiteral("NoInternetPage"));
}

PageRoute reauthenticatePageRoute() {
  return placeholder(QStringLiteral("ReauthenticatePage"));
}

PageRoute generalErrorPageRoute() {
  return placeholder(QStringLiteral("GeneralErrorPage"));
}

PageRoute settingsCodeInputPageRoute(const std::optional<PageRoute>&) {
  return placeholder(QStringLiteral("SettingsCodeInputPage"));
}

PageRoute printersPageRoute() {
  return placeholder(QStringLiteral("PrintersPage"));
}

PageRoute rootPageRoute(const RootPage& page) {
  const Resource resource = page.resource.value_or(Resource{});
  switch (page.kind) {
  case RootPageKind::pairing:
    return pairingPageRoute();
  case RootPageKind::outOfOrder:
    return outOfOrderPageRoute();
  case RootPageKind::noResources:
    return noResourcesPageRoute();
  case RootPageKind::outOfService:
    return outOfServicePageRoute();
  case RootPageKind::checkIn:
    return checkInPageRoute(resource, page.isCheckIn);
  case RootPageKind::welcome:
    return welcomePageRoute();
  case RootPageKind::checkInOutGateway:
    return checkInOutGatewayPageRoute();
  case RootPageKind::checkInWelcome:
    return checkInWelcomePageRoute();
  case RootPageKind::resourceSelection:
    return resourceSelectionPageRoute();
  case RootPageKind::serviceSelection:
    return serviceSelectionPageRoute(resource);
  }
  return pairingPageRoute();
}
