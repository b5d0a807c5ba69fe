// The cart order of an on-the-spot booking, its checkout form with the option lists and legal
// documents it names, and the instant booking that needs no order.
#include "core/webapi/json_api_client.h"

#include "core/domain/json/json_reader.h"
#include "core/domain/time/date_time_utils.h"
#include "core/services/environment/environment_utils.h"
#include "core/webapi/operation_result.h"
#include "core/webapi/path_segment.h"
#include "core/webapi/region_address.h"
#include "core/webapi/request_dates.h"
#include "core/webapi/service_count.h"

#include <QJsonArray>

using namespace Qt::StringLiterals;

namespace {

const QStringList kBookingsInclude{u"bookings"_s};
// Used for the answer to postOrder, where the order is reached through its bookings; the cart
// calls get an order back and include its bookings instead.
const QStringList kOrderInclude{u"bookings.order"_s};

// Removing a booking, loading the form and posting the order all identify the cart this way, so
// each needs an OrderModel that carries both its token and its id.
QueryEntries orderQuery(const OrderModel& order) {
  return {{u"oat"_s, order.token}, {u"oid"_s, order.id}};
}

// Shared by the cart booking and the instant booking. Both times are converted to the given zone,
// so callers check that the zone is known first. Services go in as the object ServiceCount builds,
// not as the query entries the catalogue calls use.
QJsonObject bookingBody(const QString& resourceId, const QStringList& serviceIds, const DateTime& start,
                        const DateTime& end, const QString& zone) {
  return {{u"resource_id"_s, resourceId},
          {u"service_id"_s, ServiceCount::object(serviceIds)},
          {u"start_date"_s, toIso8601TimezonedString(start, zone)},
          {u"end_date"_s, toIso8601TimezonedString(end, zone)}};
}

} // namespace

QCoro::Task<Result<OrderModel>> JsonApiClient::submitBookingToCart(QString resourceId, DateTime start,
                                                                   DateTime end, QStringList serviceIds,
                                                                   std::optional<QString> timeZoneName) {
  const SharedParts parts = parts_;
  const QString zone = RequestDates::zoneOr(timeZoneName);
  // Checked before the body is built, because the start and end are converted to this zone there.
  // An unknown name fails locally and nothing is posted.
  if (!RequestDates::isKnownZone(zone)) {
    co_return Result<OrderModel>::failure(ErrorModel::local(ErrorType::generalError));
  }
  QJsonObject body = bookingBody(resourceId, serviceIds, start, end, zone);
  // Only the cart booking names the zone in a field of its own; makeInstantBooking sends it merely
  // as part of the converted times.
  body.insert(u"timezone"_s, zone);
  HttpCallOptions options{.body = body, .include = kBookingsInclude};
  const auto response =
      co_await parts->api->httpCall<QJsonObject>(u"/order/bookings"_s, HttpMethod::post, std::move(options));
  // The default decoding is kept, but an answer without data is allowed for, so callers have to be
  // ready for a result that holds no order.
  co_return operationResult<OrderModel>(u"The cart booking"_s, response, WithoutData::isNone);
}

QCoro::Task<Result<BookingOrder>> JsonApiClient::makeInstantBooking(QString resourceId,
                                                                    QStringList serviceIds, DateTime start,
                                                                    DateTime end,
                                                                    std::optional<QString> timeZoneName) {
  const SharedParts parts = parts_;
  const QString zone = RequestDates::zoneOr(timeZoneName);
  if (!RequestDates::isKnownZone(zone)) {
    co_return Result<BookingOrder>::failure(ErrorModel::local(ErrorType::generalError));
  }
  // No order is involved: the body has just the resource, the services and the two times, and the
  // answer is the booking itself.
  const QJsonObject body = bookingBody(resourceId, serviceIds, start, end, zone);
  HttpCallOptions options{.body = body};
  const auto response = co_await parts->api->httpCall<QJsonObject>(u"/bookings/instant"_s, HttpMethod::post,
                                                                   std::move(options));
  co_return operationResult<BookingOrder>(u"The instant booking"_s, response);
}

QCoro::Task<Result<OrderModel>> JsonApiClient::deleteBookingFromOrder(QString bookingId, OrderModel order) {
  const SharedParts parts = parts_;
  // An order without bookings left may come back without data: a success that holds no order.
  HttpCallOptions options{
      .extractData = false, .include = kBookingsInclude, .queryParameters = orderQuery(order)};
  const auto response = co_await parts->api->httpCall<QJsonObject>(
      u"/order/bookings/"_s + pathSegment(bookingId), HttpMethod::delete_, std::move(options));
  // Because the extraction of data is off, the lambda receives the whole document and looks up
  // data itself. Reading it as an optional record is what lets a document without an order
  // through.
  co_return operationResult<OrderModel>(
      u"The cart removal"_s, response,
      [](const QJsonObject& document) { return JsonReader(document).optionalRecord<OrderModel>(u"data"_s); },
      WithoutData::isNone);
}

QCoro::Task<Result<CheckoutForm>> JsonApiClient::fetchCheckoutForm(OrderModel order) {
  const SharedParts parts = parts_;
  // The checkout form is served from an address that depends on the region, so this coroutine
  // suspends once to find it before the actual request. Without an address it fails locally;
  // falling back to the usual base would send the order's token somewhere else.
  const std::optional<QString> base = co_await regionAddress(
      parts->services.storage, parts->services.environment, &EnvironmentUtils::checkoutBaseUrlForRegion);
  if (!base) {
    co_return Result<CheckoutForm>::failure(ErrorModel::local(ErrorType::generalError));
  }
  // The form is plain JSON, so neither the JSON:API handling nor the extraction of data applies,
  // and CheckoutForm is decoded from the top-level object.
  HttpCallOptions options{
      .baseUrl = base, .extractData = false, .isJsonApi = false, .queryParameters = orderQuery(order)};
  const auto response =
      co_await parts->api->httpCall<QJsonObject>(u"/checkout-form"_s, HttpMethod::get, std::move(options));
  co_return operationResult<CheckoutForm>(u"The checkout form"_s, response);
}

QCoro::Task<Result<CheckoutResult>> JsonApiClient::postOrder(OrderModel order, QJsonObject result) {
  const SharedParts parts = parts_;
  // The filled-in form is sent as the body just as the caller passed it, while the order is
  // identified in the query. CheckoutResult is decoded from the whole document, not only from its
  // data member.
  HttpCallOptions options{
      .body = result, .extractData = false, .include = kOrderInclude, .queryParameters = orderQuery(order)};
  const auto response =
      co_await parts->api->httpCall<QJsonObject>(u"/order"_s, HttpMethod::post, std::move(options));
  co_return operationResult<CheckoutResult>(u"The order"_s, response);
}

QCoro::Task<Result<QList<CheckoutRichSelectItem>>> JsonApiClient::fetchCheckoutOptions(QString optionsUrl,
                                                                                       QString q) {
  const SharedParts parts = parts_;
  const QueryEntries query{{u"q"_s, q}};
  // The caller supplies the complete address of the list, so it takes the place of the base
  // address and the path of the call stays empty.
  HttpCallOptions options{
      .baseUrl = optionsUrl, .extractData = false, .isJsonApi = false, .queryParameters = query};
  const auto response =
      co_await parts->api->httpCall<QJsonObject>(QString(), HttpMethod::get, std::move(options));
  // The list sits under data in an answer that is handled as plain JSON, so it is taken out here.
  // It is read as required: an answer without it does not count as an empty list.
  co_return operationResult<QList<CheckoutRichSelectItem>>(
      u"The option list"_s, response, [](const QJsonObject& data) {
        return JsonReader(data).requiredList<CheckoutRichSelectItem>(u"data"_s);
      });
}

QCoro::Task<Result<QString>> JsonApiClient::fetchLegalDocument(QString id) {
  const SharedParts parts = parts_;
  const auto response =
      co_await parts->api->httpCall<QJsonObject>(u"/legal-documents/"_s + pathSegment(id), HttpMethod::get);
  // The text is read as a required string, in contrast to the optional download address in
  // fetchPdfDocument, so a document without content is not passed off as an empty one.
  co_return operationResult<QString>(u"The legal document"_s, response, [](const QJsonObject& data) {
    return JsonReader(data).requiredString(u"content"_s);
  });
}
