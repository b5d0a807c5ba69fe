#pragma once

#include "core/webapi/json_api_client.h"
#include "state/check_in/check_in_flags.h"
#include "state/check_in/check_in_state.h"
#include "state/session/session_controller.h"
#include "state/state_holder.h"

#include <QObject>
#include <QStringList>

#include <QCoro/QCoroTask>

#include <memory>

struct StartBookingOptions {
  std::optional<CheckoutCustomerParams> customerParams{};
  std::optional<QString> email{};
  // Starts even while another operation runs (the identification that found no booking).
  bool forceBook = false;
  bool preselectFirstService = false;
};

// The holder of one visitor flow: it identifies the visitor by a scanned code or a typed address and
// checks the booking in or out. Made by the route that starts the flow, shared by its pages, closed
// with it.
class CheckInController : public QObject, public StateHolder<CheckInController, CheckInState> {
  Q_OBJECT
public:
  CheckInController(Resource resource, std::shared_ptr<SessionController> session, ServiceContext services,
                    HttpClientSettings http);

  // A call while another identification runs is ignored.
  QCoro::Task<> checkInWithCode(QString code, CheckInFlags flags);
  QCoro::Task<> checkInWithEmail(QString email, CheckInFlags flags,
                                 std::optional<CheckoutCustomerParams> customerParams = {});

  // The booking of a visitor without one. Operations with server effects ignore a call while one
  // of them runs.
  // Takes the visitor to the choice of service, or with a single service straight on to its times.
  QCoro::Task<> startBooking(StartBookingOptions options);
  QCoro::Task<> selectService(QString resourceId, Service service,
                              std::optional<CheckInNextAction> action = {});
  void addBookingOption(const Service& service);
  void removeBookingOption(const Service& service);
  // Books the selected services together, with the quantities chosen.
  QCoro::Task<> continueBooking(QString resourceId);
  void setDuration(std::chrono::seconds duration);
  // The instant road gives the booking, checked in; the cart road gives none and publishes the form.
  QCoro::Task<std::optional<BookingOrder>> startCheckout(QString resourceId, std::chrono::seconds duration,
                                                         bool forceCheckout = false);
  // How an answer is written: published as a new state, or quietly into the current state's answers
  // (a form while the visitor types, so the form is not rebuilt under the cursor).
  enum class Publishing { publish, quiet };
  // Writes an answer at a dotted key.
  void setValue(const QString& key, const QJsonValue& value, Publishing publishing = Publishing::publish,
                std::optional<CheckoutRichSelectItem> host = {});
  // Takes the answer at a dotted key out; the maps on its way stay.
  void removeValue(const QString& key, Publishing publishing = Publishing::publish);
  // Posts the cart's answers and checks the created booking in; gives it.
  QCoro::Task<std::optional<BookingOrder>> submitResult();
  // The flow books without an order: the panel lets visitors book anonymously and a tile of the
  // flow's resource allows booking; without a loaded panel it does not.
  bool booksAnonymously() const;
  // Books what the visitor confirmed, by the flow's road: at once with the chosen duration where it
  // books anonymously, otherwise by submitting the cart's answers. Gives the booking.
  QCoro::Task<std::optional<BookingOrder>> confirmBooking();
  void clearFormSelection(std::optional<CheckInNextAction> action = {});

Q_SIGNALS:
  void stateChanged(const CheckInState& previous, const CheckInState& current);
  // The visitor's booking is for a resource closed at the moment; a failure without errors follows.
  void resourceUnavailable(const Resource& resource);
  // A visitor without a booking goes on to choose a resource (flags.handsOverBooking); the state
  // stays loading and keeps the address.
  void bookingHandedOver();

private:
  // The steps of one identification; a chain runs through several of them.
  QCoro::Task<> identifyByCode(QString code, const CheckInFlags& flags);
  QCoro::Task<> identifyByEmail(QString email, const CheckInFlags& flags,
                                std::optional<CheckoutCustomerParams> customerParams);
  QCoro::Task<> scan(QString code, const CheckInFlags& flags);
  QCoro::Task<> followContactCard(const QString& text, const CheckInFlags& flags);
  QCoro::Task<> followCustomer(const CustomerModel& customer, const CheckInFlags& flags);
  QCoro::Task<> followModel(QString code, const CheckInFlags& flags);
  QCoro::Task<bool> isAvailableNow(const BookingOrder& booking, const CheckInFlags& flags);

  struct DurationSearch {
    QString resourceId;
    QStringList serviceIds;
    qint64 minDuration = 0;
    qint64 maxDuration = 0;
    qint64 bookingInterval = 0;
    bool flexible = false;
  };

  QCoro::Task<> beginBooking(StartBookingOptions options);
  QCoro::Task<> chooseService(QString resourceId, Service service, std::optional<CheckInNextAction> action);
  QCoro::Task<> searchDurations(DurationSearch search);
  QCoro::Task<std::optional<BookingOrder>> checkout(QString resourceId, std::chrono::seconds duration,
                                                    bool forceCheckout);
  QCoro::Task<std::optional<BookingOrder>> bookInstantly(QString resourceId);
  QCoro::Task<> orderInCart(QString resourceId);
  QCoro::Task<> resetOrder();
  // Checks a new booking in; a failed check-in is published, and the booking still stands.
  QCoro::Task<BookingOrder> checkInCreated(BookingOrder booking);
  std::optional<QString> timeZone() const;
  // Every field of the current state, with the answers or without.
  CheckInState kept(bool withResult) const;
  // The selection so far with the duration chosen, before any next step.
  CheckInState withDuration(std::chrono::seconds duration) const;
  void publishServices(std::optional<QList<Service>> services);

  // The fields every step carries over; a failure carries no booking (only a refused scan shows one).
  CheckInState carried(bool withBooking) const;
  void fail(ErrorType type);
  void fail(QList<ErrorModel> errors);

  std::shared_ptr<SessionController> session_;
  JsonApiClient api_;
  std::shared_ptr<const Clock> clock_;
  bool identifying_ = false;
  bool booking_ = false;
};
