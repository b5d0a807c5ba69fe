/*
 * Builds the gallery's status and error sheets. One shared function puts a closed panel into the
 * session, pushes a root page and the wanted page, and stops the button's loading state if that
 * page is a session error. Two small adapters turn an error kind or a configuration state into the
 * one-argument route this function expects.
 */
#include "../gallery_sheet.h"
#include "../gallery_support.h"

#include "ui/kit/buttons/extended_button.h"
#include "ui/pages/status/configuration_state_page.h"
#include "ui/pages/status/off_schedule_page.h"
#include "ui/pages/status/session_error_page.h"

namespace {

// The status and error pages as their routes build them, on a closed panel of an organization.
std::function<QWidget*(const Look&, QSize)> statusPage(AppContext& app,
                                                       std::function<PageRoute(AppContext&)> route) {
  return [&app, route](const Look&, QSize window) -> QWidget* {
    DisplayPanel panel;
    panel.timezone = QStringLiteral("Europe/Berlin");
    panel.organization = Organization{};
    panel.organization->name = QStringLiteral("Stadtbibliothek");
    panel.textColor = QStringLiteral("1B3A6B");
    panel.secondaryTextColor = QStringLiteral("1B3A6B");
    panel.tertiaryTextColor = QStringLiteral("5A6B85");
    // The message is filled in for English only.
    panel.closedMessageLoc.insert(QStringLiteral("en"),
                                  QStringLiteral("Closed for the holidays until 2 January."));
    // Comes before the route is called, so the page is built with this panel already in the
    // session.
    app.session()->updateDisplay(panel);
    Navigator* navigator = shellNavigator(app, window);
    navigator->push(sheet(window), QStringLiteral("/"));
    navigator->push(route(app));
    // The panel came in as a load of the session's; the sheet shows the page at rest.
    if (auto* errorPage = qobject_cast<SessionErrorPage*>(navigator->top())) {
      errorPage->refreshButton()->setLoading(false);
    }
    return navigator;
  };
}

// The page's route also needs the error kind, while statusPage calls a route with the context
// alone. The lambda carries the kind by value, so it is still there when the sheet is built later.
std::function<QWidget*(const Look&, QSize)> sessionErrorPage(AppContext& app, SessionErrorKind kind) {
  return statusPage(app, [kind](AppContext& context) { return SessionErrorPage::route(context, kind); });
}

// Binds the configuration state in the same way, so one path serves both kinds of page.
std::function<QWidget*(const Look&, QSize)> configurationStatePage(AppContext& app,
                                                                   ConfigurationState state) {
  return statusPage(app,
                    [state](AppContext& context) { return ConfigurationStatePage::route(context, state); });
}

// The seven sheets are three session errors, three configuration states and the off-schedule page,
// which passes its extra route argument in its own lambda.
QList<GallerySheet> statusSheets(AppContext& app) {
  return {
      {QStringLiteral("no_internet_page"), sessionErrorPage(app, SessionErrorKind::noInternet)},
      {QStringLiteral("reauthenticate_page"), sessionErrorPage(app, SessionErrorKind::reauthenticate)},
      {QStringLiteral("general_error_page"), sessionErrorPage(app, SessionErrorKind::generalError)},
      {QStringLiteral("out_of_order_page"), configurationStatePage(app, ConfigurationState::outOfOrder)},
      {QStringLiteral("no_resources_page"), configurationStatePage(app, ConfigurationState::noResources)},
      {QStringLiteral("out_of_service_page"), configurationStatePage(app, ConfigurationState::outOfService)},
      {QStringLiteral("off_schedule_page"),
       statusPage(app,
                  [](AppContext& context) { return OffSchedulePage::route(context, QStringLiteral("12")); })},
  };
}

// Sheets are built only when their functions are called; this line just makes the list function
// known under "status".
const GallerySheetRegistration kRegistration("status", statusSheets);

} // namespace
