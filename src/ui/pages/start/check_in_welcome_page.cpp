/*
 * Asks whether the visitor has an appointment, with a grid of languages under the two choices.
 * With one, the check-in page opens; without one, the way depends on the booking helper: if it has
 * a listener, the booking starts from this page, otherwise the visitor goes on to select a
 * resource.
 */
#include "ui/pages/start/check_in_welcome_page.h"

#include "state/session/session_controller.h"
#include "ui/app/app_context.h"
#include "ui/app/navigator.h"
#include "ui/chrome/look_keeper.h"
#include "ui/kit/localization/retranslation.h"
#include "ui/pages/booking/booking_start_listener.h"
#include "ui/pages/booking/resource_selection_page.h"
#include "ui/pages/check_in/check_in_page.h"
#include "ui/pages/start/entry_choice.h"
#include "ui/pages/start/entry_page_frame.h"
#include "ui/pages/start/single_resource_booking.h"
#include "ui/pages/start/start_language_grid.h"
#include "ui/theming/icon_glyphs.h"

#include <QVBoxLayout>

PageRoute CheckInWelcomePage::route(AppContext& app) {
  return PageRoute{routeName(), [&app] { return new CheckInWelcomePage(app); }};
}

CheckInWelcomePage::CheckInWelcomePage(AppContext& app, QWidget* parent)
    : QWidget(parent), app_(app), choice_(new EntryChoice) {
  auto* content = new QWidget;
  // Placed at once: the grid shows or hides itself as it is built.
  languages_ = new StartLanguageGrid(app, content);
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  // Both widgets go into one column inside the frame's content, so the grid follows directly under
  // the choice with no spacing from the layout.
  column->addWidget(choice_);
  column->addWidget(languages_);

  AppBarOptions bar;
  bar.showHome = true;
  bar.showBack = true;
  bar.showPrinterWarning = true;
  bar.borderOnScroll = true;
  frame_ = new EntryPageFrame(app, bar, content, this);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(frame_);
  booking_ = new SingleResourceBooking(app, this, SingleResourceBooking::When::oneBookable);

  retranslateWith(this, [this](const L10n& l10n) {
    // The order of the pairs must match the connections below: the first is with an appointment,
    // the second without.
    choice_->setTexts(l10n.selectYourCheckIn(), {IconGlyph::magnifyingGlass, l10n.withAppointment()},
                      {IconGlyph::calendar, l10n.withoutAppointment()});
  });
  connect(choice_, &EntryChoice::firstChosen, this, &CheckInWelcomePage::goWithAppointment);
  connect(choice_, &EntryChoice::secondChosen, this, &CheckInWelcomePage::goWithoutAppointment);
  keepLook(this, *app.session(), app.icons());
}

void CheckInWelcomePage::goWithAppointment() {
  app_.navigator()->push(CheckInPage::route(app_, Resource{}, true));
}

void CheckInWelcomePage::goWithoutAppointment() {
  // Asked for at each tap and not kept, since the helper may have no listener to give; the null
  // case falls back to the resource selection.
  BookingStartListener* listener = booking_->listener();
  if (!listener) {
    app_.navigator()->push(ResourceSelectionPage::route(app_));
    return;
  }
  // A start already on its way ignores another one; so does the holder.
  const CheckInState& state = listener->flow()->state();
  // Only a request that also carries an action blocks a new start. With the request status but no
  // action, or with an action in another status, the tap goes through; a second tap during a
  // running start does nothing.
  if (!(state.status == StateStatus::request && state.action)) {
    listener->startBooking();
  }
}
