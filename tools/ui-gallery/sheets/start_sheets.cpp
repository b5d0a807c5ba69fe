/*
 * Builds the gallery's start sheets: the welcome, check-in and gateway pages, and the view shown
 * while a booking starts. The three pages share one path, which fills a panel, lets a small
 * function switch on what it allows, puts it into the session and pushes the page over a root
 * page. The loading view has no route here, so it is laid out by hand in a background frame
 * without a navigator.
 */
#include "../gallery_sheet.h"
#include "../gallery_support.h"

#include "ui/chrome/background_overlay.h"
#include "ui/pages/start/check_in_out_gateway_page.h"
#include "ui/pages/start/check_in_welcome_page.h"
#include "ui/pages/start/start_loading_view.h"
#include "ui/pages/start/welcome_page.h"

#include <QVBoxLayout>

namespace {

// A library's terminal with its greeting and colours, in five languages; `flags` sets what it allows.
template <typename Flags> DisplayPanel startPanel(Flags flags) {
  DisplayPanel panel = panelOfFiveLanguages();
  // Title and subtitle are given in English and German only, whatever other languages the base
  // panel has.
  panel.titleLoc = {{QStringLiteral("en"), QStringLiteral("Welcome to the library")},
                    {QStringLiteral("de"), QStringLiteral("Willkommen in der Bibliothek")}};
  panel.subtitleLoc = {{QStringLiteral("en"), QStringLiteral("Check in for your reading room seat")},
                       {QStringLiteral("de"), QStringLiteral("Checke für deinen Leseplatz ein")}};
  panel.accentColor = QStringLiteral("1B3A6B");
  panel.textColor = QStringLiteral("1B3A6B");
  panel.secondaryTextColor = QStringLiteral("1B3A6B");
  panel.tertiaryTextColor = QStringLiteral("5A6B85");
  panel.showStartScreen = true;
  // Runs last, so a sheet's function can override any value set above, including showStartScreen.
  flags(panel);
  return panel;
}

// A start page as its route builds it, over the welcome page where a start screen comes first.
template <typename Flags>
std::function<QWidget*(const Look&, QSize)> startPage(AppContext& app, std::function<PageRoute(AppContext&)> route,
                                                      Flags flags) {
  // The panel is built anew on each call from the copied flags function, so calls do not share a
  // panel.
  return [&app, route, flags](const Look&, QSize window) -> QWidget* {
    app.session()->updateDisplay(startPanel(flags));
    Navigator* navigator = shellNavigator(app, window);
    navigator->push(sheet(window), QStringLiteral("/"));
    navigator->push(route(app));
    return navigator;
  };
}

// What stands in place of the welcome title while the only resource's booking starts.
QWidget* loadingView(AppContext& app, Look look, QSize window) {
  // The empty function leaves the shared defaults as they are.
  const DisplayPanel panel = startPanel([](DisplayPanel&) {});
  app.session()->updateDisplay(panel);
  auto* content = new QWidget;
  auto* column = new QVBoxLayout(content);
  auto* view = new StartLoadingView;
  // look is this function's own copy, so the caller's stays unchanged. The panel colours must be
  // in it before setLook hands it to the view.
  look.panel = PanelColors::of(panel);
  view->setLook(look);
  // Equal stretches above and below keep the view in the vertical middle.
  column->addStretch(1);
  column->addWidget(view);
  column->addStretch(1);
  auto* frame = new BackgroundOverlay(app, true, content);
  // No navigator is involved here, so the frame is given the window's size directly.
  frame->resize(window);
  return frame;
}

QList<GallerySheet> startSheets(AppContext& app) {
  return {
      {QStringLiteral("welcome_page"),
       startPage(app, [](AppContext& context) { return WelcomePage::route(context); },
                 [](DisplayPanel& panel) { panel.allowCheckIn = true; })},
      {QStringLiteral("check_in_welcome_page"),
       startPage(app, [](AppContext& context) { return CheckInWelcomePage::route(context); },
                 [](DisplayPanel& panel) {
                   // Three permissions are switched on here, where the plain welcome sheet has
                   // only check-in.
                   panel.allowCheckIn = true;
                   panel.allowBooking = true;
                   panel.allowAnonymousBooking = true;
                 })},
      {QStringLiteral("check_in_out_gateway_page"),
       startPage(app, [](AppContext& context) { return CheckInOutGatewayPage::route(context); },
                 [](DisplayPanel& panel) {
                   panel.allowCheckIn = true;
                   panel.allowCheckout = true;
                 })},
      {QStringLiteral("start_loading_view"),
       [&app](const Look& look, QSize window) { return loadingView(app, look, window); }},
  };
}

const GallerySheetRegistration kRegistration("start", startSheets);

} // namespace
