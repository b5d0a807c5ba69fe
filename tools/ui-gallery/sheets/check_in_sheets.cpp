#include "../gallery_sheet.h"
#include "../gallery_support.h"

#include "ui/chrome/background_overlay.h"
#include "ui/kit/localization/localization_scope.h"
#include "ui/pages/check_in/check_in_failure_page.h"
#include "ui/pages/check_in/check_in_page.h"
#include "ui/pages/check_in/outcome_view.h"
#include "ui/pages/check_in/success_page.h"

namespace {

// The end of a check-in as the flows push it over the first page, on a panel with its own thanks and
// a ticket document for the booking's resource (nothing prints until a reprint is asked for).
DisplayPanel outcomePanel() {
  DisplayPanel panel;
  panel.id = QStringLiteral("panel-1");
  panel.organization = Organization{};
  panel.organization->name = QStringLiteral("Stadtbibliothek");
  panel.successLoc = {
      {QStringLiteral("en"), QStringLiteral("Welcome! Please take a seat, we will call your number.")}};
  DisplayItem tile;
  tile.id = QStringLiteral("tile-1");
  tile.resourceId = QStringLiteral("r1");
  tile.documentTemplateId = QStringLiteral("t-1");
  panel.widgets = {tile};
  return panel;
}

BookingOrder outcomeBooking(bool withTicket) {
  BookingOrder booking;
  booking.id = QStringLiteral("b-1");
  booking.number = QStringLiteral("42");
  booking.resource = Resource{};
  booking.resource->id = QStringLiteral("r2");
  if (withTicket) {
    booking.queueTicket = QueueTicket{QStringLiteral("A17")};
  }
  return booking;
}

// The routes build their pages without the gallery's icon font, so the sheets build them here.
template <typename MakePage>
std::function<QWidget*(const Look&, QSize)> outcomePage(AppContext& app, QString name, MakePage make) {
  return [&app, name, make](const Look& look, QSize window) -> QWidget* {
    Navigator* navigator = shellNavigator(app, window);
    app.session()->updateDisplay(outcomePanel());
    navigator->push(sheet(window), QStringLiteral("/"));
    navigator->pushAndRemoveUntilFirst(PageRoute{name, [make, look] { return make(look); }});
    return navigator;
  };
}

// The outcome column while a ticket prints.
QWidget* outcomePrinting(AppContext& app, const Look& look, QSize window) {
  app.session()->updateDisplay(outcomePanel());
  auto* view = new OutcomeView(app, std::nullopt, look);
  view->setPrinting(l10nOf(view).badgePrintingTitle());
  auto* frame = new BackgroundOverlay(app, false, view);
  frame->resize(window);
  return frame;
}

// The check-in page as a terminal with a camera shows it: with the e-mail entry, or, for check-out on
// a terminal that only scans, the invitation alone.
QWidget* checkInPage(AppContext& app, QSize window, bool isCheckIn) {
  DisplayPanel panel;
  panel.organization = Organization{};
  panel.organization->name = QStringLiteral("Stadtbibliothek");
  panel.accentColor = QStringLiteral("#0E7C66");
  panel.secondaryTextColor = QStringLiteral("#1B3A6B");
  panel.allowCheckIn = true;
  panel.allowCheckout = true;
  panel.allowInteraction = isCheckIn;
  panel.scannerType = ScannerType::camera;
  panel.scannerPosition =
      isCheckIn ? DisplayScannerPosition::bottomCenter : DisplayScannerPosition::rightCenter;
  Navigator* navigator = shellNavigator(app, window);
  app.session()->updateDisplay(panel);
  navigator->push(CheckInPage::route(app, Resource{}, isCheckIn));
  return navigator;
}

// The check-in page in both modes and the outcomes of a check-in.
QList<GallerySheet> checkInSheets(AppContext& app) {
  return {
      {QStringLiteral("success_check_in"), outcomePage(app, SuccessPage::routeName(),
                                                       [&app](const Look& look) {
                                                         return new SuccessPage(app, outcomeBooking(true),
                                                                                nullptr, true, look);
                                                       })},
      {QStringLiteral("success_check_out"), outcomePage(app, SuccessPage::routeName(),
                                                        [&app](const Look& look) {
                                                          return new SuccessPage(app, outcomeBooking(false),
                                                                                 nullptr, false, look);
                                                        })},
      {QStringLiteral("failure_reprint"),
       outcomePage(app, CheckInFailurePage::routeName(),
                   [&app](const Look& look) {
                     BookingOrder booking = outcomeBooking(true);
                     booking.resource->id = QStringLiteral("r1");
                     return new CheckInFailurePage(app, ErrorModel::local(ErrorType::scanAlreadyScanned),
                                                   booking, true, look);
                   })},
      {QStringLiteral("failure_too_early"),
       outcomePage(app, CheckInFailurePage::routeName(),
                   [&app](const Look& look) {
                     ErrorModel error = ErrorModel::local(ErrorType::scanTooEarly);
                     error.scanMeta = ScanMeta{std::nullopt, QJsonValue(90)};
                     return new CheckInFailurePage(app, error, outcomeBooking(false), true, look);
                   })},
      {QStringLiteral("outcome_printing"),
       [&app](const Look& look, QSize window) { return outcomePrinting(app, look, window); }},
      {QStringLiteral("check_in_page"),
       [&app](const Look&, QSize window) { return checkInPage(app, window, true); }},
      {QStringLiteral("check_out_page"),
       [&app](const Look&, QSize window) { return checkInPage(app, window, false); }},
  };
}

const GallerySheetRegistration kRegistration("check_in", checkInSheets);

} // namespace
