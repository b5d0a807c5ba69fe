// Bookings and their check-in, scans, the lookup of scanned identifiers and customer codes, and the
// download of a booking's ticket document.
#include "core/webapi/json_api_client.h"

#include "core/domain/json/json_reader.h"
#include "core/webapi/booking_of_the_day.h"
#include "core/webapi/operation_result.h"
#include "core/webapi/path_segment.h"
#include "core/webapi/request_dates.h"
#include "core/webapi/ticket_file.h"

#include <QFile>
#include <QJsonArray>

using namespace Qt::StringLiterals;

namespace {

// Only fetchBookingById asks for the queue ticket; the lookup by e-mail asks for the resource
// alone, and checkIn asks for no related records.
const QStringList kBookingInclude{u"queue_ticket"_s, u"resource"_s};
const QStringList kResourceInclude{u"resource"_s};
// A dotted path walks from one relationship to the next. flattenJsonApiDocument reads such paths
// as a tree, so the three that begin with scannable share one node, with resource and service
// below it, and category and parent below resource.
const QStringList kScanInclude{u"scanner"_s, u"scannable.resource.category"_s, u"scannable.resource.parent"_s,
                               u"scannable.service"_s};
const QJsonObject kEmptyObject;

// Booking ids enter a path through pathSegment here, and callers append their own suffix
// afterwards: id 42 gives /bookings/42, which checkIn extends to /bookings/42/check-in.
QString bookingPath(const QString& id) {
  return u"/bookings/"_s + pathSegment(id);
}

} // namespace

QCoro::Task<Result<BookingOrder>> JsonApiClient::fetchBookingById(QString id) {
  // The member is read once, before the first suspension, and the coroutine works on this local
  // from then on, so resuming does not go through the client object. The other calls begin the
  // same way.
  const SharedParts parts = parts_;
  HttpCallOptions options{.include = kBookingInclude};
  const auto response =
      co_await parts->api->httpCall<QJsonObject>(bookingPath(id), HttpMethod::get, std::move(options));
  co_return operationResult<BookingOrder>(u"The booking"_s, response);
}

QCoro::Task<Result<BookingOrder>> JsonApiClient::checkIn(QString bookingId) {
  const SharedParts parts = parts_;
  // The post carries an explicit empty JSON object as its body instead of leaving the body option
  // unset.
  HttpCallOptions options{.body = kEmptyObject};
  const auto response = co_await parts->api->httpCall<QJsonObject>(bookingPath(bookingId) + u"/check-in"_s,
                                                                   HttpMethod::post, std::move(options));
  co_return operationResult<BookingOrder>(u"The check-in"_s, response);
}

QCoro::Task<Result<BookingOrder>>
JsonApiClient::fetchBookingByEmail(QString email, std::optional<QStringList> resourceIds, bool isCheckIn) {
  const SharedParts parts = parts_;
  const DateTime now = RequestDates::now(*parts->services.clock);
  const QString today = RequestDates::todayText(*parts->services.clock);
  // Start and end are both today's date, which narrows the list to a single day, and only bookings
  // with the status accepted are asked for.
  QueryEntries filters{{u"filter[email]"_s, email},
                       {u"filter[start_date]"_s, today},
                       {u"filter[end_date]"_s, today},
                       {u"filter[status]"_s, u"accepted"_s}};
  // No list means no resource filter at all, while a list that is present but empty is still sent,
  // as an empty array.
  if (resourceIds) {
    filters.append({u"filter[resources]"_s, QJsonArray::fromStringList(*resourceIds)});
  }
  HttpCallOptions options{.filters = filters, .include = kResourceInclude};
  const auto response =
      co_await parts->api->httpCall<QJsonArray>(u"/bookings"_s, HttpMethod::get, std::move(options));
  // The server answers with a list but the caller wants one booking, so every record is decoded
  // first and bookingOfTheDay then chooses by the time and the direction of the scan. The lambda
  // may hold now by reference because it is a local of this coroutine and outlives the call.
  co_return operationResult<BookingOrder>(
      u"The booking by e-mail"_s, response,
      [&now, isCheckIn](const QJsonArray& data) {
        return bookingOfTheDay(decodeRecords<BookingOrder>(data), now, isCheckIn);
      },
      WithoutData::isNone);
}

QCoro::Task<Result<ScanResult>>
JsonApiClient::verifyScanAndCheckIn(QString code, std::optional<QStringList> allowedResources,
                                    bool isCheckIn) {
  const SharedParts parts = parts_;
  // Despite the method's name, isCheckIn set to false sends a check_out. The same text goes into
  // both the query and the body below, so the two cannot disagree.
  const QString scanType = isCheckIn ? u"check_in"_s : u"check_out"_s;
  QueryEntries query{{u"code"_s, code}};
  if (allowedResources) {
    query.append({u"allowed_resources"_s, QJsonArray::fromStringList(*allowedResources)});
  }
  query.append({u"scan_type"_s, scanType});
  // The body is a complete JSON:API document written out by hand, with relationships and meta
  // present but empty. The scanned code itself travels only in the query.
  const QJsonObject body{{u"data"_s, QJsonObject{{u"type"_s, u"scans"_s},
                                                 {u"attributes"_s, QJsonObject{{u"scan_type"_s, scanType}}},
                                                 {u"relationships"_s, QJsonObject{}},
                                                 {u"meta"_s, QJsonObject{}}}}};
  HttpCallOptions options{.body = body, .include = kScanInclude, .queryParameters = query};
  const auto response =
      co_await parts->api->httpCall<QJsonObject>(u"/scans"_s, HttpMethod::post, std::move(options));
  co_return operationResult<ScanResult>(u"The scan"_s, response);
}

QCoro::Task<Result<ModelResponse>> JsonApiClient::resolveModel(QString identifier) {
  const SharedParts parts = parts_;
  const QueryEntries query{{u"identifier"_s, identifier}};
  HttpCallOptions options{.queryParameters = query};
  const auto response = co_await parts->api->httpCall<QJsonObject>(u"/model-identifiers/find"_s,
                                                                   HttpMethod::get, std::move(options));
  // This answer is decoded by modelResponseFromJson, and an answer without data is allowed for
  // with isNone. resolveCustomer passes neither and relies on the defaults of operationResult.
  co_return operationResult<ModelResponse>(
      u"The identifier lookup"_s, response,
      [](const QJsonObject& data) { return modelResponseFromJson(data); }, WithoutData::isNone);
}

QCoro::Task<Result<CustomerModel>> JsonApiClient::resolveCustomer(QString code) {
  const SharedParts parts = parts_;
  const QueryEntries query{{u"code"_s, code}};
  HttpCallOptions options{.queryParameters = query};
  const auto response = co_await parts->api->httpCall<QJsonObject>(u"/customers/resolve-code"_s,
                                                                   HttpMethod::get, std::move(options));
  co_return operationResult<CustomerModel>(u"The customer code"_s, response);
}

// Works in two requests: the first has the document generated and yields its address, the second
// downloads from that address into a local file. Each step returns early when it has nothing to
// hand to the next.
QCoro::Task<Result<QFileInfo>> JsonApiClient::fetchPdfDocument(QString bookingId, QString templateId) {
  const SharedParts parts = parts_;
  const auto rendered = co_await parts->api->httpCall<QJsonObject>(
      bookingPath(bookingId) + u"/generate-file/"_s + pathSegment(templateId), HttpMethod::get);
  const Result<QString> address = operationResult<QString>(
      u"The ticket document"_s, rendered,
      [](const QJsonObject& data) { return JsonReader(data).optionalString(u"download_url"_s); },
      WithoutData::isNone);
  // Covers a failed request as well as an answer without a download_url. The error is passed on as
  // it stands, so whatever operationResult decided about a missing address reaches the caller
  // unchanged.
  if (!address.data) {
    co_return Result<QFileInfo>{std::nullopt, address.error};
  }
  // The target path depends on both ids, and without one the download is not started.
  const std::optional<QString> path = TicketFile::pathFor(bookingId, templateId);
  if (!path) {
    co_return Result<QFileInfo>::failure(ErrorModel::local(ErrorType::generalError));
  }
  // The address from the first answer serves as the whole base address, which is why the call
  // below has an empty path.
  HttpCallOptions options{.baseUrl = *address.data, .downloadFilePath = *path};
  const auto downloaded =
      co_await parts->api->httpCall<QJsonValue>(QString(), HttpMethod::download, std::move(options));
  if (downloaded.isFailure()) {
    // A ticket left from an earlier attempt is not this booking's ticket now.
    QFile::remove(*path);
    co_return Result<QFileInfo>::failure(*downloaded.errors);
  }
  // The file information is created only after the download has succeeded, so it describes the new
  // file.
  co_return Result<QFileInfo>::success(QFileInfo(*path));
}
