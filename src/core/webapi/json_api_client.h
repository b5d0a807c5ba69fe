#pragma once

#include "core/beans/availability/availability_period.h"
#include "core/beans/booking/booking_order.h"
#include "core/beans/checkout_form/checkout_form.h"
#include "core/beans/checkout_form/checkout_rich_select_item.h"
#include "core/beans/customer/customer_model.h"
#include "core/beans/display_panel/display_panel.h"
#include "core/beans/display_panel/display_scanner_position.h"
#include "core/beans/model_response/model_response.h"
#include "core/beans/order/checkout_result.h"
#include "core/beans/order/order_model.h"
#include "core/beans/region/data_host_region_wrapper.h"
#include "core/beans/resource/resource.h"
#include "core/beans/result/wrapper.h"
#include "core/beans/scan/scan_result.h"
#include "core/beans/service_configuration/service_configuration.h"
#include "core/beans/service_configuration/service_interval.h"
#include "core/beans/time/date_time.h"
#include "core/beans/time/time_of_day.h"
#include "core/services/storage/user_data_service.h"
#include "core/webapi/dio_json_api_client.h"

#include <QFileInfo>
#include <QJsonObject>
#include <QMap>
#include <QString>
#include <QStringList>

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

// The terminal's road to the server: one client per state holder, each with its own connections,
// all reading region, token and language from the one secure storage on every request. A successful
// answer that does not decode is reported to the crash reporter and comes back as one generalError;
// no operation throws.
class JsonApiClient {
public:
  using NoData = Wrapper<std::monostate>;

  explicit JsonApiClient(UserDataService storage = {}, HttpClientSettings settings = {});

  DioJsonApiClient& api() { return *api_; }
  const UserDataService& storage() const { return storage_; }

  // Panel and device.
  // Loads the paired panel, or registers a new one when none is paired or the server forgot it.
  QCoro::Task<Wrapper<DisplayPanel>> initializeDisplay(bool withoutToken = false);
  QCoro::Task<Wrapper<DisplayPanel>> updateDisplay(DisplayPanel panel, DisplayChanges changes);
  QCoro::Task<NoData> updateDeviceBatteryLevel(DisplayPanel panel);
  QCoro::Task<NoData> pingDataHostRegion();
  // Forgets token and pairing; the next load registers anew.
  QCoro::Task<NoData> resetData();
  QCoro::Task<NoData> setDataHostRegion(DataHostRegionWrapper region);

  // Catalogue and availability.
  QCoro::Task<Wrapper<QList<Resource>>> fetchResourcesByIds(QStringList ids);
  // Today and tomorrow in the device's zone.
  QCoro::Task<Wrapper<QMap<QString, QList<AvailabilityPeriod>>>> fetchAvailabilityPeriods(QStringList ids);
  QCoro::Task<Wrapper<QList<ServiceInterval>>> fetchStartDates(QString resourceId, QStringList serviceIds,
                                                               std::optional<QString> timezone = {});
  QCoro::Task<Wrapper<QList<ServiceInterval>>> fetchEndDates(QString resourceId, QStringList serviceIds,
                                                             DateTime start,
                                                             std::optional<QString> timezone = {});
  QCoro::Task<Wrapper<ServiceConfiguration>>
  fetchServiceConfiguration(QString resourceId, QStringList serviceIds, std::optional<QString> timezone = {});

  // Orders and checkout.
  QCoro::Task<Wrapper<OrderModel>> submitBookingToCart(QString resourceId, DateTime start, DateTime end,
                                                       QStringList serviceIds,
                                                       std::optional<QString> timezone = {});
  QCoro::Task<Wrapper<BookingOrder>> makeInstantBooking(QString resourceId, QStringList serviceIds,
                                                        DateTime start, DateTime end,
                                                        std::optional<QString> timezone = {});
  // Succeeds without an order when the server keeps none.
  QCoro::Task<Wrapper<OrderModel>> deleteBookingFromOrder(QString bookingId, OrderModel order);
  QCoro::Task<Wrapper<CheckoutForm>> fetchCheckoutForm(OrderModel order);
  QCoro::Task<Wrapper<CheckoutResult>> postOrder(OrderModel order, QJsonObject result);
  // `optionsUrl` is a whole address a form names: it must be https, and gets the token only when it
  // is the region's API host.
  QCoro::Task<Wrapper<QList<CheckoutRichSelectItem>>> fetchCheckoutOptions(QString optionsUrl, QString q);
  QCoro::Task<Wrapper<QString>> fetchLegalDocument(QString id);

  // Bookings, check-in and scans.
  QCoro::Task<Wrapper<BookingOrder>> fetchBookingById(QString id);
  QCoro::Task<Wrapper<BookingOrder>> checkIn(QString bookingId);
  // Today's accepted booking of the address that fits the direction; none when there is no booking.
  QCoro::Task<Wrapper<BookingOrder>>
  fetchBookingByEmail(QString email, std::optional<QStringList> resourceIds, bool isCheckIn);
  QCoro::Task<Wrapper<ScanResult>>
  verifyScanAndCheckIn(QString code, std::optional<QStringList> allowedResources, bool isCheckIn);
  // None for an identifier of another kind.
  QCoro::Task<Wrapper<ModelResponse>> resolveModel(QString identifier);
  QCoro::Task<Wrapper<CustomerModel>> resolveCustomer(QString code);
  // Downloads the booking's rendered ticket into the cache's file_cache folder; the caller deletes it.
  QCoro::Task<Wrapper<QFileInfo>> fetchPdfDocument(QString bookingId, QString templateId);

private:
  QCoro::Task<Wrapper<DisplayPanel>> registerDisplay();
  QCoro::Task<Wrapper<DisplayPanel>> keepPanel(const JsonApiResponse<QJsonObject>& response,
                                               bool storePairing);

  UserDataService storage_;
  std::unique_ptr<DioJsonApiClient> api_;
};
