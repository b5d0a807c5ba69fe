/*
 * Identifies a visitor from a scanned code or an address and publishes how it went. The two public
 * entries refuse to overlap through identifying_, then await private steps that leave the flag
 * alone and so can call one another. A contact card or a customer leads to an address, an address
 * to a booking's ticket, and a ticket to scan(), which checks in or out. An address without a
 * booking may instead lead to beginBooking(). The steps take the flags by reference, which holds
 * because the public coroutine awaiting them owns the copy.
 */
#include "state/check_in/check_in_controller.h"

#include "state/check_in/check_in_code.h"
#include "state/check_in/contact_card.h"
#include "state/check_in/running_guard.h"

#include <algorithm>
#include <utility>

namespace {

// Longer than any deliverable address (RFC 5321 allows 254 characters).
constexpr qsizetype kMaxEmailLength = 320;

// Looks at length and characters, not at the form of an address: an empty text or one with a
// control or format character is refused before a request is made.
bool isSendableEmail(const QString& email) {
  return !email.isEmpty() && email.size() <= kMaxEmailLength &&
         std::none_of(email.begin(), email.end(), [](QChar c) {
           return c.category() == QChar::Other_Control || c.category() == QChar::Other_Format;
         });
}

// No value means no filter, while an empty list of resources stays an empty list; the two must not
// be merged.
std::optional<QStringList> resourceFilter(const CheckInFlags& flags) {
  if (flags.checkInAll) {
    return std::nullopt;
  }
  QStringList ids;
  for (const Resource& resource : flags.resources) {
    ids.append(resource.id);
  }
  return ids;
}

// True only with a code present, so callers may dereference the code afterwards.
bool isTicket(const std::optional<QString>& code) {
  return code && CheckInCode::classify(*code) == CheckInCodeType::scan;
}

} // namespace

CheckInController::CheckInController(Resource resource, std::shared_ptr<SessionController> session,
                                     ServiceContext services, HttpClientSettings http)
    : StateHolder(CheckInState::initial(std::move(resource))), session_(std::move(session)),
      api_(services, std::move(http)), clock_(services.clock) {}

QCoro::Task<> CheckInController::checkInWithCode(QString code, CheckInFlags flags) {
  // Held in the coroutine frame, this keeps the controller alive across the awaits even if its
  // other owners let go meanwhile.
  auto self = shared_from_this();
  if (identifying_ || isClosed()) {
    co_return;
  }
  const RunningGuard guard(identifying_);
  co_await identifyByCode(std::move(code), flags);
}

QCoro::Task<> CheckInController::checkInWithEmail(QString email, CheckInFlags flags,
                                                  std::optional<CheckoutCustomerParams> customerParams) {
  auto self = shared_from_this();
  if (identifying_ || isClosed()) {
    co_return;
  }
  const RunningGuard guard(identifying_);
  co_await identifyByEmail(std::move(email), flags, std::move(customerParams));
}

QCoro::Task<> CheckInController::identifyByCode(QString code, const CheckInFlags& flags) {
  publish(CheckInState::loading(carried(true)));
  const QString reduced = CheckInCode::reduced(code);
  if (!CheckInCode::isSendable(reduced)) {
    fail(ErrorType::resourceUnavailable);
    co_return;
  }
  switch (CheckInCode::classify(reduced)) {
  case CheckInCodeType::scan:
    co_await scan(reduced, flags);
    break;
  case CheckInCodeType::vcard:
    co_await followContactCard(reduced, flags);
    break;
  case CheckInCodeType::customer: {
    const Result<CustomerModel> customer = co_await api_.resolveCustomer(reduced);
    if (customer.isFailure()) {
      fail(customer.errors());
    } else if (customer.data) {
      co_await followCustomer(*customer.data, flags);
    } else {
      fail(ErrorType::resourceUnavailable);
    }
    break;
  }
  case CheckInCodeType::model:
    co_await followModel(reduced, flags);
    break;
  }
}

QCoro::Task<> CheckInController::scan(QString code, const CheckInFlags& flags) {
  const Result<ScanResult> scanned =
      co_await api_.verifyScanAndCheckIn(code, resourceFilter(flags), flags.isCheckIn);
  if (scanned.isFailure()) {
    fail(scanned.errors());
    co_return;
  }
  if (!scanned.data) {
    fail(ErrorType::resourceUnavailable);
    co_return;
  }
  BookingOrder booking = scanned.data->scannable;
  // The second read carries the queue ticket and the resource; without it the scanned booking does.
  const Result<BookingOrder> reread = co_await api_.fetchBookingById(booking.id);
  if (reread.data) {
    booking = *reread.data;
  }
  CheckInState next = carried(false);
  next.booking = std::move(booking);
  const std::optional<ErrorType> refusal = errorType(scanned.data->status);
  if (!refusal) {
    publish(CheckInState::success(std::move(next)));
    co_return;
  }
  // A refused scan is an answered request without errors of its own, so the error is built from
  // the status and its meta. It is published directly because fail() would drop the booking set
  // above.
  const ErrorModel error{QString(), std::nullopt, *refusal, scanned.data->meta};
  publish(CheckInState::failure(std::move(next), {error}));
}

QCoro::Task<> CheckInController::followContactCard(const QString& text, const CheckInFlags& flags) {
  const std::optional<ContactCard> card = ContactCard::parse(text);
  if (!card || card->emails.isEmpty()) {
    fail(ErrorType::resourceUnavailable);
    co_return;
  }
  CheckoutCustomerParams names{card->givenName(), card->familyName()};
  co_await identifyByEmail(card->emails.first(), flags, std::move(names));
}

QCoro::Task<> CheckInController::followCustomer(const CustomerModel& customer, const CheckInFlags& flags) {
  if (!customer.email || customer.email->isEmpty()) {
    fail(ErrorType::resourceUnavailable);
    co_return;
  }
  co_await identifyByEmail(*customer.email, flags, CheckoutCustomerParams::fromCustomer(customer));
}

QCoro::Task<> CheckInController::followModel(QString code, const CheckInFlags& flags) {
  const Result<ModelResponse> found = co_await api_.resolveModel(code);
  if (found.isFailure()) {
    fail(found.errors());
    co_return;
  }
  if (!found.data) {
    fail(ErrorType::resourceUnavailable);
    co_return;
  }
  // The customer case returns here, so the std::get below counts on a booking being the only other
  // alternative; with a third one it would throw.
  if (const auto* customer = std::get_if<CustomerModelResponse>(&*found.data)) {
    co_await followCustomer(customer->customer, flags);
    co_return;
  }
  // Only a ticket is followed: any other code would be resolved again, possibly without end.
  const BookingOrder& booking = std::get<BookingModelResponse>(*found.data).booking;
  if (!isTicket(booking.code)) {
    fail(ErrorType::resourceUnavailable);
    co_return;
  }
  co_await identifyByCode(*booking.code, flags);
}

QCoro::Task<> CheckInController::identifyByEmail(QString email, const CheckInFlags& flags,
                                                 std::optional<CheckoutCustomerParams> customerParams) {
  CheckInState loading = carried(true);
  loading.email = email;
  // carried() copies the names held so far, which may belong to an earlier address, so they are
  // cleared for the new one.
  loading.customerParams.reset();
  publish(CheckInState::loading(std::move(loading)));
  const ErrorType unregistered =
      flags.allowCheckIn ? ErrorType::noEmailRegistration : ErrorType::checkInNotAllowed;
  if (!isSendableEmail(email)) {
    fail(unregistered);
    co_return;
  }

  const Result<BookingOrder> found =
      co_await api_.fetchBookingByEmail(email, resourceFilter(flags), flags.isCheckIn);
  // A search without a booking counts as available, so its errors are handled further down. Where
  // this is false, both the booking and its resource are present, because isAvailableNow() answers
  // true for a booking without a resource.
  const bool available = !found.data || co_await isAvailableNow(*found.data, flags);
  if (!available) {
    if (!isClosed()) {
      Q_EMIT resourceUnavailable(*found.data->resource);
    }
    fail(QList<ErrorModel>{});
    co_return;
  }
  if (found.isFailure()) {
    fail(found.errors());
    co_return;
  }
  // A booking found in a mode the flags do not allow passes both branches below and ends at the
  // last fail(); for a check-in that gives checkInNotAllowed.
  const bool modeAllowed = flags.isCheckIn ? flags.allowCheckIn : flags.allowCheckout;
  if (found.data && modeAllowed) {
    if (!isTicket(found.data->code)) {
      fail(ErrorType::resourceUnavailable);
      co_return;
    }
    co_await identifyByCode(*found.data->code, flags);
    co_return;
  }
  if (!found.data && flags.hasBookableTile) {
    if (flags.handsOverBooking) {
      // The resource selection takes the address over from the state, which stays loading.
      if (!isClosed()) {
        Q_EMIT bookingHandedOver();
      }
      co_return;
    }
    const std::optional<DisplayPanel>& panel = session_->state().displayPanel;
    // The state is still loading from this identification, which beginBooking() would turn down
    // without forceBook. The first service is preselected unless a loaded panel allows
    // interaction.
    StartBookingOptions booking{.customerParams = std::move(customerParams),
                                .forceBook = true,
                                .preselectFirstService = !(panel && panel->allowInteraction)};
    co_await beginBooking(std::move(booking));
    co_return;
  }
  fail(unregistered);
}

QCoro::Task<bool> CheckInController::isAvailableNow(const BookingOrder& booking, const CheckInFlags& flags) {
  if (!booking.resource || flags.allowOffSchedule) {
    co_return true;
  }
  const QString id = booking.resource->id;
  const QStringList ids{id};
  const auto periods = co_await api_.fetchAvailabilityPeriods(ids);
  // A failed request and an answer that leaves the resource out both count as closed.
  if (!periods.data || !periods.data->contains(id)) {
    co_return false;
  }
  const TimePoint now = clock_->now();
  const QList<AvailabilityPeriod> open = periods.data->value(id);
  co_return std::any_of(open.begin(), open.end(), [now](const AvailabilityPeriod& period) {
    // Both ends are exclusive: in a period from 09:00 to 17:00, a visitor at exactly 09:00 or
    // 17:00 is outside it.
    return period.startDate.instant() < now && now < period.endDate.instant();
  });
}

// Builds on the initial state, so what is not named here, such as the chosen service, the order or
// the answers, is reset. A step that needs more copies it from state() before it publishes.
CheckInState CheckInController::carried(bool withBooking) const {
  CheckInState fields = CheckInState::initial(state().resource);
  if (withBooking) {
    fields.booking = state().booking;
  }
  fields.email = state().email;
  fields.host = state().host;
  fields.customerParams = state().customerParams;
  return fields;
}

void CheckInController::fail(ErrorType type) {
  fail(QList<ErrorModel>{ErrorModel::local(type)});
}

void CheckInController::fail(QList<ErrorModel> errors) {
  publish(CheckInState::failure(carried(false), std::move(errors)));
}
