/*
 * Makes routes whose page shows nothing but the route's name, which each factory copies because it
 * runs after placeholder() has returned.
 */
#include "ui/pages/placeholder_routes.h"

#include "ui/pages/placeholder_page.h"

namespace {

PageRoute placeholder(const QString& name) {
  return PageRoute{name, [name] { return new PlaceholderPage(name); }};
}

} // namespace

PageRoute settingsCodeInputPageRoute(AppContext&, const std::optional<PageRoute>&) {
  return placeholder(QStringLiteral("SettingsCodeInputPage"));
}

PageRoute printersPageRoute(AppContext&) {
  return placeholder(QStringLiteral("PrintersPage"));
}
