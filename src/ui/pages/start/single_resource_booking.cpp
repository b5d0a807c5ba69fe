/*
 * Keeps one booking listener in step with the session and the loaded resources, and sends the
 * visitor on from the page. Both state signals lead to follow, which keeps, replaces or drops the
 * listener. Then enter asks decideRootPage for the next step and either starts the booking through
 * that listener or pushes a route.
 */
#include "ui/pages/start/single_resource_booking.h"

#include "state/check_in/on_the_spot_booking.h"
#include "state/resource/resource_details_controller.h"
#include "state/session/session_controller.h"
#include "ui/app/app_context.h"
#include "ui/app/navigator.h"
#include "ui/app/start_page.h"
#include "ui/pages/booking/booking_start_listener.h"

#include <QWidget>

SingleResourceBooking::SingleResourceBooking(AppContext& app, QWidget* page, When when)
    : QObject(page), app_(app), page_(page), when_(when) {
  follow();
  connect(app.session().get(), &SessionController::stateChanged, this, &SingleResourceBooking::follow);
  connect(app.resourceDetails().get(), &ResourceDetailsController::stateChanged, this,
          &SingleResourceBooking::follow);
}

bool SingleResourceBooking::loading() const {
  return listener_ && listener_->loading();
}

void SingleResourceBooking::enter(RootPageOptions options, const QString& ownName) {
  options.hasCheckInController = listener_ != nullptr;
  const RootPage next = decideRootPage(app_.session()->state().displayPanel,
                                       app_.resourceDetails()->state().resources.value_or(QList<Resource>{}), options);
  if (next.startsBooking) {
    listener_->startBooking();
    return;
  }
  const PageRoute route = startPageRoute(app_, next);
  // A decision for the page itself pushes nothing, so the page never lies on top of its own copy.
  if (route.name != ownName) {
    app_.navigator()->push(route);
  }
}

void SingleResourceBooking::follow() {
  const std::optional<DisplayPanel>& panel = app_.session()->state().displayPanel;
  std::optional<Resource> only =
      onlyBookableResource(panel, app_.resourceDetails()->state().resources.value_or(QList<Resource>{}));
  if (only && when_ == When::onlyBooking && (panel->allowCheckIn || panel->allowCheckout)) {
    only.reset();
  }
  // Compared by id, so a state change in the middle of a booking leaves its listener alone.
  if (listener_ && only && listener_->resource().id == only->id) {
    return;
  }
  // Read before the delete: the QPointer is null afterwards, and loading() would then answer
  // false.
  const bool wasLoading = loading();
  delete listener_;
  if (only) {
    listener_ = new BookingStartListener(app_, page_, *only);
    connect(listener_, &BookingStartListener::loadingChanged, this, &SingleResourceBooking::loadingChanged);
  }
  // A deleted listener can't report its own end, so without this the page would stay in its
  // loading view.
  if (wasLoading) {
    Q_EMIT loadingChanged(false);
  }
}
