#include "ui/pages/placeholder_routes.h"

#include "ui/pages/placeholder_page.h"

namespace {

PageRoute placeholder(const QString& name) {
  return PageRoute{name, [name] { return new PlaceholderPage(name); }};
}

} // namespace

PageRoute documentSignaturePageRoute(AppContext&, std::shared_ptr<CheckInController>, const CheckoutComponent&,
                                     const QStringList&) {
  return placeholder(QStringLiteral("DocumentSignaturePage"));
}

PageRoute checkoutConfirmationPageRoute(AppContext&, std::shared_ptr<CheckInController>) {
  return placeholder(QStringLiteral("CheckoutConfirmationPage"));
}

PageRoute settingsCodeInputPageRoute(AppContext&, const std::optional<PageRoute>&) {
  return placeholder(QStringLiteral("SettingsCodeInputPage"));
}

PageRoute printersPageRoute(AppContext&) {
  return placeholder(QStringLiteral("PrintersPage"));
}
