#pragma once

#include "core/domain/availability/availability_period.h"
#include "core/domain/booking/booking_order.h"
#include "core/domain/checkout_form/checkout_form.h"
#include "core/domain/checkout_form/checkout_rich_select_item.h"
#include "core/domain/customer/customer_model.h"
#include "core/domain/display_panel/display_panel.h"
#include "core/domain/display_panel/display_scanner_position.h"
#include "core/domain/model_response/model_response.h"
#include "core/domain/order/checkout_result.h"
#include "core/domain/order/order_model.h"
#include "core/domain/region/data_host_region_wrapper.h"
#include "core/domain/resource/resource.h"
#include "core/domain/result/result.h"
#include "core/domain/scan/scan_result.h"
#include "core/domain/service_configuration/service_configuration.h"
#include "core/domain/service_configuration/service_interval.h"
#include "core/domain/time/date_time.h"
#include "core/domain/time/time_of_day.h"
#include "core/services/service_context.h"
#include "core/webapi/json_api_transport.h"

#include <QFileInfo>
#include <QJsonObject>
#include <QMap>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <variant>

// What `updateDisplay` changes: only the members given go to the server.
struct DisplayChanges {
  std::optional<TimeOfDay> activeFrom{};
  std::optional<TimeOfDay> activeTo{};
  std::optional<QString> name{};
  std::optional<DisplayScannerPosition> position{};
  std::optional<QString> settingsCode{};
};

// The terminal's road to the server: one client per state holder, each with its own calls, all
// sending over the process's shared connections and reading region, token and language from the one
// secure storage on every request. A successful
// answer that does not decode is reported to the crash reporter and comes back as one generalError;
// no operation throws.
class JsonApiClient {
public:
  using NoData = Result<std::monostate>;

  JsonApiClient(ServiceContext services, HttpClientSettings settings);
  JsonApiClient(const JsonApiClient&) = delete;
  JsonApiClient& operator=(const JsonApiClient&) = delete;
  // Ends every call of this client: each comes back cancelled on a later turn of the event loop.
  ~JsonApiClient();

  JsonApiTransport& api() { return *parts_->api; }
  const UserDataService& storage() const { return parts_->services.storage; }

  // Panel and device.
  // Loads the paired panel, or registers a new one when none is paired or the server forgot it.
  QCoro::Task<Result<DisplayPanel>> initializeDisplay(bool withoutToken = false);
  QCoro::Task<Result<DisplayPanel>> updateDisplay(DisplayPanel panel, DisplayChanges changes);
  // Asks for the panel after reading the device, so the report carries what the panel holds when it
  // is sent (a settings code saved meanwhile stays); nothing is sent without a panel.
  using PanelSource = std::function<std::optional<DisplayPanel>()>;
  QCoro::Task<NoData> updateDeviceBatteryLevel(PanelSource currentPanel);
  QCoro::Task<NoData> pingDataHostRegion();
  // Forgets token and pairing; the next load registers anew.
  QCoro::Task<NoData> resetData();
  QCoro::Task<NoData> setDataHostRegion(DataHostRegionWrapper region);

  // Catalogue and availability.
  QCoro::Task<Result<QList<Resource>>> fetchResourcesByIds(QStringList ids);
  // Today and tomorrow in the device's zone.
  QCoro::Task<Result<QMap<QString, QList<AvailabilityPeriod>>>> fetchAvailabilityPeriods(QStringList ids);
  QCoro::Task<Result<QList<ServiceInterval>>> fetchStartDates(QString resourceId, QStringList serviceIds,
                                                              std::optional<QString> timeZoneName = {});
  QCoro::Task<Result<QList<ServiceInterval>>> fetchEndDates(QString resourceId, QStringList serviceIds,
                                                            DateTime start,
                                                            std::optional<QString> timeZoneName = {});
  QCoro::Task<Result<ServiceConfiguration>>
  fetchServiceConfiguration(QString resourceId, QStringList serviceIds,
                            std::optional<QString> timeZoneName = {});

  // Orders and checkout.
  QCoro::Task<Result<OrderModel>> submitBookingToCart(QString resourceId, DateTime start, DateTime end,
                                                      QStringList serviceIds,
                                                      std::optional<QString> timeZoneName = {});
  QCoro::Task<Result<BookingOrder>> makeInstantBooking(QString resourceId, QStringList serviceIds,
                                                       DateTime start, DateTime end,
                                                       std::optional<QString> timeZoneName = {});
  // Succeeds without an order when the server keeps none.
  QCoro::Task<Result<OrderModel>> deleteBookingFromOrder(QString bookingId, OrderModel order);
  QCoro::Task<Result<CheckoutForm>> fetchCheckoutForm(OrderModel order);
  QCoro::Task<Result<CheckoutResult>> postOrder(OrderModel order, QJsonObject result);
  // `optionsUrl` is a whole address a form names: it must be https, and gets the token only when it
  // is the region's API host.
  QCoro::Task<Result<QList<CheckoutRichSelectItem>>> fetchCheckoutOptions(QString optionsUrl, QString q);
  QCoro::Task<Result<QString>> fetchLegalDocument(QString id);

  // Bookings, check-in and scans.
  QCoro::Task<Result<BookingOrder>> fetchBookingById(QString id);
  QCoro::Task<Result<BookingOrder>> checkIn(QString bookingId);
  // Today's accepted booking of the address that fits the direction; none when there is no booking.
  QCoro::Task<Result<BookingOrder>> fetchBookingByEmail(QString email, std::optional<QStringList> resourceIds,
                                                        bool isCheckIn);
  QCoro::Task<Result<ScanResult>>
  verifyScanAndCheckIn(QString code, std::optional<QStringList> allowedResources, bool isCheckIn);
  // None for an identifier of another kind.
  QCoro::Task<Result<ModelResponse>> resolveModel(QString identifier);
  QCoro::Task<Result<CustomerModel>> resolveCustomer(QString code);
  // Downloads the booking's rendered ticket into the cache's file_cache folder; the caller deletes it.
  QCoro::Task<Result<QFileInfo>> fetchPdfDocument(QString bookingId, QString templateId);

private:
  // What a call works with. Every call holds it, so a call may outlive the client that started it
  // and never reaches back into the client.
  struct Parts {
    ServiceContext services;
    std::shared_ptr<JsonApiTransport> api;
  };
  using SharedParts = std::shared_ptr<const Parts>;

  static QCoro::Task<Result<DisplayPanel>> registerDisplay(SharedParts parts);
  static QCoro::Task<Result<DisplayPanel>>
  keepPanel(SharedParts parts, const JsonApiResponse<QJsonObject>& response, bool storePairing);
  static QCoro::Task<NoData> forget(SharedParts parts);

  SharedParts parts_;
};
