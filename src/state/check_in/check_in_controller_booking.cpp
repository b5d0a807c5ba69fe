// The booking half of the flow: from the choice of service to a booking, by the instant road or
// through a cart order and its checkout form.
#include "state/check_in/check_in_controller.h"

#include "core/domain/checkout_form/nested_keys.h"
#include "state/check_in/booking_sequence.h"
#include "state/check_in/running_guard.h"

#include <QJsonDocument>

#include <algorithm>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

// Order and repeats are kept: a service chosen twice gives its id twice, which is how a quantity
// reaches the requests. No selection gives an empty list.
QStringList idsOf(const std::optional<QList<Service>>& services) {
  QStringList ids;
  for (const Service& service : services.value_or(QList<Service>{})) {
    ids.append(service.id);
  }
  return ids;
}

// Answers are copied through their text, so no map is ever shared between two states.
QJsonObject deepCopy(const QJsonObject& answers) {
  return QJsonDocument::fromJson(QJsonDocument(answers).toJson(QJsonDocument::Compact)).object();
}

} // namespace

// Holds booking_ for the whole run. beginBooking() does not look at that flag, so an
// identification can await it directly.
QCoro::Task<> CheckInController::startBooking(StartBookingOptions options) {
  auto self = shared_from_this();
  if (booking_ || isClosed()) {
    co_return;
  }
  const RunningGuard guard(booking_);
  co_await beginBooking(std::move(options));
}

QCoro::Task<> CheckInController::selectService(QString resourceId, Service service,
                                               std::optional<CheckInNextAction> action) {
  auto self = shared_from_this();
  if (booking_ || isClosed()) {
    co_return;
  }
  const RunningGuard guard(booking_);
  co_await chooseService(std::move(resourceId), std::move(service), action);
}

QCoro::Task<> CheckInController::continueBooking(QString resourceId) {
  auto self = shared_from_this();
  if (booking_ || isClosed()) {
    co_return;
  }
  const RunningGuard guard(booking_);
  // The start time, the durations and the answers are left out, since they belong to the selection
  // before this one and the search below finds new times.
  CheckInState fields = carried(true);
  fields.action = state().action;
  fields.service = state().service;
  fields.checkoutForm = state().checkoutForm;
  fields.order = state().order;
  publish(CheckInState::loading(std::move(fields)));

  // Read from the loading state just published, which is why the selection has to be among the
  // fields copied above.
  const QStringList serviceIds = idsOf(state().service);
  const Result<ServiceConfiguration> configuration =
      co_await api_.fetchServiceConfiguration(resourceId, serviceIds, timeZone());
  // Tests for data instead of failure, so an answer that brings no configuration ends here too,
  // back at the choice of service.
  if (!configuration.data) {
    CheckInState failed = kept(false);
    failed.action = CheckInNextAction::service;
    publish(CheckInState::failure(std::move(failed), configuration.errors()));
    co_return;
  }
  // The search goes on with the ids and durations the configuration gives for the services
  // together, not with those of the single services. A missing interval becomes 0, which
  // searchDurations() reads as no step.
  DurationSearch search{resourceId,
                        configuration.data->serviceIds(),
                        configuration.data->minDuration,
                        configuration.data->maxDuration,
                        configuration.data->main.bookingInterval.value_or(0),
                        configuration.data->hasFlexibleDuration};
  co_await searchDurations(std::move(search));
}

// No booking can mean an ignored call, a failure or the cart road with its form ready; the
// published state tells them apart.
QCoro::Task<std::optional<BookingOrder>>
CheckInController::startCheckout(QString resourceId, std::chrono::seconds duration, bool forceCheckout) {
  auto self = shared_from_this();
  if (booking_ || isClosed()) {
    co_return std::nullopt;
  }
  const RunningGuard guard(booking_);
  co_return co_await checkout(std::move(resourceId), duration, forceCheckout);
}

QCoro::Task<std::optional<BookingOrder>> CheckInController::submitResult() {
  auto self = shared_from_this();
  // The check for an order also covers the dereference further down.
  if (booking_ || isClosed() || !state().order) {
    co_return std::nullopt;
  }
  const RunningGuard guard(booking_);
  publish(CheckInState::loading(kept(true)));
  // Order and answers are copied before the await, because setValue() is not held off by booking_
  // and may change the state while the request runs.
  const OrderModel order = *state().order;
  const QJsonObject answers = state().result;
  const Result<CheckoutResult> posted = co_await api_.postOrder(order, answers);
  if (posted.isFailure()) {
    // The answers are kept, so the visitor can submit them again after a failure.
    publish(CheckInState::failure(kept(true), posted.errors()));
    co_return std::nullopt;
  }
  std::optional<BookingOrder> created;
  // Just one entry with just one booking in it names the created booking beyond doubt. With none
  // or several, nothing is checked in here and the caller gets no booking, although the order was
  // posted.
  if (posted.data && posted.data->data.size() == 1 && posted.data->data.first().bookings.size() == 1) {
    created = co_await checkInCreated(posted.data->data.first().bookings.first());
  }
  publish(CheckInState::success(kept(true)));
  co_return created;
}

bool CheckInController::booksAnonymously() const {
  const std::optional<DisplayPanel>& panel = session_->state().displayPanel;
  return panel && panel->allowAnonymousBooking && panel->tileAllowsBooking(state().resource.id);
}

QCoro::Task<std::optional<BookingOrder>> CheckInController::confirmBooking() {
  if (booksAnonymously()) {
    // This method is no coroutine: it hands on the task of the road it picks, which takes the
    // guard and keeps the controller alive itself. forceCheckout stays false, so checkout() turns
    // the call down while the state is loading.
    return startCheckout(state().resource.id, state().duration.value_or(std::chrono::seconds(0)));
  }
  return submitResult();
}

void CheckInController::addBookingOption(const Service& service) {
  // With a limit of 5 and A, A, B chosen, the most for A is 5 - 3 + 2 = 4, so a third A is added.
  // Once five units are chosen, that number equals A's own count and the selection is published
  // unchanged.
  const std::optional<qint64> max = maxQuantityOf(state().resource, state().service, service.id);
  QList<Service> selected = state().service.value_or(QList<Service>{});
  if (!max || quantityOf(state().service, service.id) < *max) {
    selected.append(service);
  }
  publishServices(std::move(selected));
}

void CheckInController::removeBookingOption(const Service& service) {
  std::optional<QList<Service>> selected = state().service;
  if (selected) {
    const auto found = std::find_if(selected->begin(), selected->end(),
                                    [&service](const Service& entry) { return entry.id == service.id; });
    if (found != selected->end()) {
      // Takes out one unit, the first match; further units of the same service stay in the
      // selection.
      selected->erase(found);
    }
  }
  publishServices(std::move(selected));
}

void CheckInController::setDuration(std::chrono::seconds duration) {
  publish(CheckInState::success(withDuration(duration)));
}

void CheckInController::setValue(const QString& key, const QJsonValue& value, Publishing publishing,
                                 std::optional<CheckoutRichSelectItem> host) {
  if (publishing == Publishing::quiet) {
    // The quiet road returns before the host is read, so a host takes effect only together with a
    // published answer.
    setNestedKeyValue(stateInPlace().result, key, value);
    return;
  }
  CheckInState fields = kept(false);
  fields.errors.reset();
  // The key is written into a copy, so the state being replaced still shows the earlier answer
  // when the two are compared.
  fields.result = deepCopy(state().result);
  setNestedKeyValue(fields.result, key, value);
  if (host) {
    fields.host = std::move(host);
  }
  publish(CheckInState::success(std::move(fields)));
}

void CheckInController::removeValue(const QString& key, Publishing publishing) {
  if (publishing == Publishing::quiet) {
    removeNestedKey(stateInPlace().result, key);
    return;
  }
  CheckInState fields = kept(false);
  fields.errors.reset();
  fields.result = deepCopy(state().result);
  removeNestedKey(fields.result, key);
  publish(CheckInState::success(std::move(fields)));
}

// Drops the answers and the host but keeps the order, the form and the chosen time. Without an
// action given, the current one stays.
void CheckInController::clearFormSelection(std::optional<CheckInNextAction> action) {
  CheckInState fields = kept(false);
  fields.host.reset();
  fields.action = action ? action : state().action;
  publish(CheckInState::success(std::move(fields)));
}

QCoro::Task<> CheckInController::beginBooking(StartBookingOptions options) {
  if (state().status == StateStatus::request && !options.forceBook) {
    co_return;
  }
  // A new booking begins from the initial state, so an earlier selection, order and answers are
  // left behind. Address and names come from the options where given, otherwise from the state.
  CheckInState fields = CheckInState::initial(state().resource);
  fields.host = state().host;
  fields.email = options.email ? options.email : state().email;
  fields.customerParams = options.customerParams ? options.customerParams : state().customerParams;
  // Passed without a move, because the same fields are published again as a success below.
  publish(CheckInState::loading(fields));

  const std::optional<DisplayPanel>& panel = session_->state().displayPanel;
  const QList<Service> services = state().getServices(panel ? panel->widgets : QList<DisplayItem>{});
  // The visitor chooses only among several services with no preselection; otherwise the first one
  // is taken. With three services and a preselection, no action is set here, and chooseService()
  // sets it if that service has a flexible duration.
  const bool several = !options.preselectFirstService && services.size() > 1;
  const bool flexible =
      !several && services.size() == 1 && services.first().hasFlexibleDuration.value_or(false);
  if (several) {
    fields.action = CheckInNextAction::service;
  } else if (flexible) {
    fields.action = CheckInNextAction::time;
  }
  // Has to come before chooseService(), which takes the address, the names and the action from the
  // published state. Without services the flow stops at this success.
  publish(CheckInState::success(std::move(fields)));
  if (!several && !services.isEmpty()) {
    co_await chooseService(state().resource.id, services.first(), std::nullopt);
  }
}

QCoro::Task<> CheckInController::chooseService(QString resourceId, Service service,
                                               std::optional<CheckInNextAction> action) {
  // Compared before anything is published. Choosing the same single service again keeps its times
  // in the loading state while they are searched anew; for another service they are dropped, so
  // old durations do not stand beside it.
  const bool same =
      state().service && state().service->size() == 1 && state().service->first().id == service.id;
  const bool flexible = service.hasFlexibleDuration.value_or(false);
  CheckInState fields = carried(true);
  // A flexible duration wins over the action asked for, because the visitor has to pick a time
  // first; the current action is the last resort.
  fields.action = flexible ? CheckInNextAction::time : action ? action : state().action;
  fields.service = QList<Service>{service};
  if (same) {
    fields.startTime = state().startTime;
    fields.durationOptions = state().durationOptions;
    fields.duration = state().duration;
  }
  fields.checkoutForm = state().checkoutForm;
  fields.order = state().order;
  publish(CheckInState::loading(std::move(fields)));
  DurationSearch search{resourceId,
                        QStringList{service.id},
                        service.minDuration.value_or(0),
                        service.maxDuration.value_or(0),
                        service.bookingInterval.value_or(0),
                        flexible};
  co_await searchDurations(std::move(search));
}

// Takes the first free start, asks for the ends that go with it and turns them into durations. A
// flexible service stops there for the visitor to choose; a fixed one goes straight on to checkout
// with the first duration. A failed request keeps the current action, while finding nothing free
// leads back to the choice of service.
QCoro::Task<> CheckInController::searchDurations(DurationSearch search) {
  const auto failed = [this](QList<ErrorModel> errors, std::optional<CheckInNextAction> action) {
    CheckInState fields = kept(false);
    fields.action = action;
    publish(CheckInState::failure(std::move(fields), std::move(errors)));
  };
  const std::optional<QString> zone = timeZone();
  const Result<QList<ServiceInterval>> starts =
      co_await api_.fetchStartDates(search.resourceId, search.serviceIds, zone);
  if (starts.isFailure()) {
    failed(starts.errors(), state().action);
    co_return;
  }
  const DateTime now = DateTime::utc(clock_->now());
  const QList<ServiceInterval> startList = starts.data.value_or(QList<ServiceInterval>{});
  const auto free = std::find_if(startList.begin(), startList.end(), [&now](const ServiceInterval& interval) {
    // A slot that has begun still counts while its end lies ahead: at 10:10, a free slot from
    // 10:00 to 10:30 gives 10:00 as the start.
    return interval.available && interval.endDate.isAfter(now);
  });
  if (free == startList.end()) {
    failed({ErrorModel::local(ErrorType::resourceUnavailable)}, CheckInNextAction::service);
    co_return;
  }
  const DateTime start = free->startDate;
  const Result<QList<ServiceInterval>> ends =
      co_await api_.fetchEndDates(search.resourceId, search.serviceIds, start, zone);
  if (ends.isFailure()) {
    failed(ends.errors(), state().action);
    co_return;
  }
  // Without a booking interval there is no step between durations: only the first two are offered.
  const qint64 steps =
      search.bookingInterval > 0 ? (search.maxDuration - search.minDuration) / search.bookingInterval : 0;
  QList<std::chrono::seconds> options;
  for (const ServiceInterval& interval : ends.data.value_or(QList<ServiceInterval>{})) {
    if (interval.available && options.size() < steps + 2) {
      options.append(std::chrono::duration_cast<std::chrono::seconds>(interval.endDate - interval.startDate));
    }
  }
  if (options.isEmpty()) {
    failed({ErrorModel::local(ErrorType::resourceUnavailable)}, CheckInNextAction::service);
    co_return;
  }
  CheckInState fields = carried(true);
  fields.action = search.flexible ? std::optional(CheckInNextAction::time) : state().action;
  fields.service = state().service;
  fields.startTime = start;
  fields.duration = options.first();
  fields.durationOptions = options;
  // The order is carried along so that resetOrder() still finds the bookings to delete from it.
  fields.order = state().order;
  if (search.flexible) {
    publish(CheckInState::success(std::move(fields)));
    co_return;
  }
  publish(CheckInState::loading(std::move(fields)));
  // Forced, because the loading state published just above would otherwise make checkout() return
  // without doing anything.
  co_await checkout(search.resourceId, options.first(), true);
}

QCoro::Task<std::optional<BookingOrder>>
CheckInController::checkout(QString resourceId, std::chrono::seconds duration, bool forceCheckout) {
  // A copy, not a reference: the panel is read again after resetOrder() has awaited, and the
  // session may have changed by then.
  const std::optional<DisplayPanel> panel = session_->state().displayPanel;
  if (!panel || (state().status == StateStatus::request && !forceCheckout)) {
    co_return std::nullopt;
  }
  const bool tileAllowsBooking = panel->tileAllowsBooking(resourceId);
  publish(CheckInState::loading(withDuration(duration)));
  co_await resetOrder();
  // Both roads below dereference the start time, so this check has to stand before them.
  if (!state().startTime) {
    publish(CheckInState::failure(kept(false), {ErrorModel::local(ErrorType::resourceUnavailable)}));
    co_return std::nullopt;
  }
  // The same test as booksAnonymously(), but made for the resource passed in and on the panel
  // copied above.
  if (tileAllowsBooking && panel->allowAnonymousBooking) {
    co_return co_await bookInstantly(resourceId);
  }
  co_await orderInCart(resourceId);
  co_return std::nullopt;
}

QCoro::Task<std::optional<BookingOrder>> CheckInController::bookInstantly(QString resourceId) {
  const DateTime start = *state().startTime;
  // The end is derived from the chosen duration: a start at 09:00 with 2700 seconds ends at 09:45.
  // A missing duration counts as zero.
  const DateTime end = start.plus(state().duration.value_or(std::chrono::seconds(0)));
  const QStringList serviceIds = idsOf(state().service);
  const Result<BookingOrder> made =
      co_await api_.makeInstantBooking(resourceId, serviceIds, start, end, timeZone());
  if (made.isFailure()) {
    publish(CheckInState::failure(kept(true), made.errors()));
    co_return std::nullopt;
  }
  std::optional<BookingOrder> booking;
  if (made.data) {
    booking = co_await checkInCreated(*made.data);
  }
  // If the check-in failed, checkInCreated() has already published that failure. This success
  // follows it with the errors cleared, because the booking was made all the same.
  CheckInState fields = kept(true);
  fields.errors.reset();
  fields.booking = booking;
  publish(CheckInState::success(std::move(fields)));
  co_return booking;
}

// Needs two answers in a row, the order and then the form made for it, before it publishes a
// success. After that it fills in what is already known of the visitor, one published answer at a
// time.
QCoro::Task<> CheckInController::orderInCart(QString resourceId) {
  const DateTime start = *state().startTime;
  const DateTime end = start.plus(state().duration.value_or(std::chrono::seconds(0)));
  const QStringList serviceIds = idsOf(state().service);
  const Result<OrderModel> order =
      co_await api_.submitBookingToCart(resourceId, start, end, serviceIds, timeZone());
  if (!order.data) {
    publish(CheckInState::failure(kept(false), order.errors()));
    co_return;
  }
  const Result<CheckoutForm> form = co_await api_.fetchCheckoutForm(*order.data);
  if (!form.data) {
    // An answer that neither failed nor brought a form has no errors to show, so a general one
    // takes their place.
    publish(CheckInState::failure(
        kept(false), form.isFailure() ? form.errors() : QList{ErrorModel::local(ErrorType::generalError)}));
    co_return;
  }
  CheckInState fields = carried(true);
  fields.action = state().action;
  fields.service = state().service;
  fields.startTime = state().startTime;
  fields.durationOptions = state().durationOptions;
  fields.duration = state().duration;
  fields.checkoutForm = form.data;
  fields.order = order.data;
  // The form's defaults go in first; the values set below write over them where both use the same
  // key.
  fields.result = deepCopy(form.data->defaultValues);
  // Published before the known values are filled in, because setValue() starts from the answers in
  // the current state.
  publish(CheckInState::success(std::move(fields)));

  if (state().email) {
    setValue(u"customer.email"_s, *state().email);
  }
  // Copied, since the setValue() calls below replace the state that a reference would point into.
  const std::optional<CheckoutCustomerParams> names = state().customerParams;
  if (names && names->givenName) {
    setValue(u"customer.given_name"_s, *names->givenName);
  }
  if (names && names->familyName) {
    setValue(u"customer.family_name"_s, *names->familyName);
  }
  const std::optional<DisplayPanel>& panel = session_->state().displayPanel;
  if (panel && panel->organization && panel->organization->countryCode) {
    setValue(u"address.country_code"_s, *panel->organization->countryCode);
  }
}

QCoro::Task<> CheckInController::resetOrder() {
  if (state().order) {
    // The loop awaits between deletions, so it runs over a copy that a change of state cannot pull
    // away.
    const OrderModel order = *state().order;
    for (const BookingOrder& booking : order.bookings) {
      co_await api_.deleteBookingFromOrder(booking.id, order);
    }
  }
  CheckInState fields = kept(false);
  fields.errors.reset();
  fields.order.reset();
  // Equal to the current state but for the order: not published, so the current state keeps it.
  publish(CheckInState::loading(std::move(fields)));
}

QCoro::Task<BookingOrder> CheckInController::checkInCreated(BookingOrder booking) {
  const Result<BookingOrder> checkedIn = co_await api_.checkIn(booking.id);
  if (checkedIn.isFailure()) {
    publish(CheckInState::failure(kept(true), checkedIn.errors()));
  }
  // Read again whether or not the check-in worked, to give the booking as the server now has it;
  // if that read brings nothing, the booking passed in is given back.
  const Result<BookingOrder> reread = co_await api_.fetchBookingById(booking.id);
  co_return reread.data ? *reread.data : booking;
}

std::optional<QString> CheckInController::timeZone() const {
  const std::optional<DisplayPanel>& panel = session_->state().displayPanel;
  return panel ? std::optional(panel->timezone) : std::nullopt;
}

// Copies the whole state, where carried() starts from the initial one: a field added to the state
// is kept here without further work but has to be named there.
CheckInState CheckInController::kept(bool withResult) const {
  CheckInState fields = state();
  if (!withResult) {
    fields.result = {};
  }
  return fields;
}

// Clears the action, the errors and the answers, and leaves the start time, the duration options
// and the order as they are.
CheckInState CheckInController::withDuration(std::chrono::seconds duration) const {
  CheckInState fields = kept(false);
  fields.action.reset();
  fields.errors.reset();
  fields.duration = duration;
  return fields;
}

// Changing a quantity starts no search: the earlier start and durations stay until
// continueBooking() looks up times for the whole selection. The answers stay too, unlike in
// chooseService().
void CheckInController::publishServices(std::optional<QList<Service>> services) {
  CheckInState fields = carried(true);
  fields.action = CheckInNextAction::service;
  fields.service = std::move(services);
  fields.startTime = state().startTime;
  fields.durationOptions = state().durationOptions;
  fields.duration = state().duration;
  fields.order = state().order;
  fields.result = state().result;
  publish(CheckInState::success(std::move(fields)));
}
