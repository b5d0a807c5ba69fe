/*
 * Offers two choices and swaps them for a loading view while a booking is being started. Both
 * views live in one stack, and the booking helper's `loadingChanged` signal alone switches between
 * them after construction. The first choice is handed to that helper, which decides where to go;
 * the second pushes the check-in page directly.
 */
#include "ui/pages/start/check_in_out_gateway_page.h"

#include "state/session/session_controller.h"
#include "ui/app/app_context.h"
#include "ui/app/navigator.h"
#include "ui/chrome/look_keeper.h"
#include "ui/kit/localization/retranslation.h"
#include "ui/pages/check_in/check_in_page.h"
#include "ui/pages/start/entry_choice.h"
#include "ui/pages/start/entry_page_frame.h"
#include "ui/pages/start/single_resource_booking.h"
#include "ui/pages/start/start_loading_view.h"
#include "ui/theming/icon_glyphs.h"

#include <QStackedWidget>
#include <QVBoxLayout>

PageRoute CheckInOutGatewayPage::route(AppContext& app) {
  return PageRoute{routeName(), [&app] { return new CheckInOutGatewayPage(app); }};
}

CheckInOutGatewayPage::CheckInOutGatewayPage(AppContext& app, QWidget* parent)
    : QWidget(parent), app_(app), choice_(new EntryChoice), loadingView_(new StartLoadingView),
      content_(new QStackedWidget) {
  // A stacked widget shows the first widget it is given, so the choice goes in before the loading
  // view.
  content_->addWidget(choice_);
  content_->addWidget(loadingView_);
  AppBarOptions bar;
  bar.showHome = true;
  bar.showLanguage = true;
  bar.showBack = true;
  bar.showPrinterWarning = true;
  bar.borderOnScroll = true;
  frame_ = new EntryPageFrame(app, bar, content_, this);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(frame_);
  booking_ = new SingleResourceBooking(app, this, SingleResourceBooking::When::oneBookable);

  retranslateWith(this, [this](const L10n& l10n) {
    // The first pair belongs to `firstChosen` and the second to `secondChosen`; swapping the texts
    // means swapping the connections below too.
    choice_->setTexts(l10n.selectCheckInOrCheckOut(), {IconGlyph::rightToBracket, l10n.checkIn()},
                      {IconGlyph::rightFromBracket, l10n.checkOut()});
  });
  connect(booking_, &SingleResourceBooking::loadingChanged, this,
          [this](bool loading) { content_->setCurrentWidget(loading ? static_cast<QWidget*>(loadingView_) : choice_); });
  connect(choice_, &EntryChoice::firstChosen, this, &CheckInOutGatewayPage::goCheckIn);
  connect(choice_, &EntryChoice::secondChosen, this, &CheckInOutGatewayPage::goCheckOut);
  keepLook(this, *app.session(), app.icons());
}

bool CheckInOutGatewayPage::showsLoading() const {
  // Asks the stack itself, so there is no separate flag to keep in step.
  return content_->currentWidget() == loadingView_;
}

void CheckInOutGatewayPage::goCheckIn() {
  booking_->enter({.skipCheckInOutGateway = true, .skipStart = true}, routeName());
}

void CheckInOutGatewayPage::goCheckOut() {
  // The empty resource means none is chosen yet; `false` selects the check-out mode.
  app_.navigator()->push(CheckInPage::route(app_, Resource{}, false));
}
