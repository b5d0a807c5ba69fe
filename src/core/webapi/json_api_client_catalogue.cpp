// The catalogue of the panel's resources, their availability, and the intervals and configuration
// of an on-the-spot booking.
#include "core/webapi/json_api_client.h"

#include "core/domain/json/json_reader.h"
#include "core/domain/time/date_time_utils.h"
#include "core/webapi/operation_result.h"
#include "core/webapi/request_dates.h"
#include "core/webapi/service_count.h"

#include <QJsonArray>

using namespace Qt::StringLiterals;

namespace {

const QStringList kResourceInclude{u"services"_s, u"services.group"_s, u"category"_s};
const QStringList kConfigurationInclude{u"services"_s, u"main_service"_s};

// The caller chooses the key of the date because the two interval calls differ: fetchStartDates
// sends a day under date, fetchEndDates a moment under date_time.
QueryEntries intervalQuery(const QString& zone, const QString& resourceId, const QString& dateKey,
                           const QString& date, const QStringList& serviceIds) {
  QueryEntries query{{u"timezone"_s, zone}, {u"resource_id"_s, resourceId}, {dateKey, date}};
  query.append(ServiceCount::queryEntries(serviceIds));
  return query;
}

// For answers that are not JSON:API documents: the decoder gets the top-level array or object,
// with no data member taken out first. Callers copy this constant and set the query on their copy.
const HttpCallOptions kPlainJson{.extractData = false, .isJsonApi = false};

} // namespace

QCoro::Task<Result<QList<Resource>>> JsonApiClient::fetchResourcesByIds(QStringList ids) {
  const SharedParts parts = parts_;
  // The child filter is sent explicitly as 0, so the request does not ask for child resources to
  // be left out.
  const QueryEntries filters{{u"filter[ids]"_s, QJsonArray::fromStringList(ids)},
                             {u"filter[exclude_child_resources]"_s, 0}};
  HttpCallOptions options{.filters = filters, .include = kResourceInclude};
  const auto response =
      co_await parts->api->httpCall<QJsonArray>(u"/resources"_s, HttpMethod::get, std::move(options));
  co_return operationResult<QList<Resource>>(
      u"The resource load"_s, response, [](const QJsonArray& data) { return decodeRecords<Resource>(data); });
}

QCoro::Task<Result<QMap<QString, QList<AvailabilityPeriod>>>>
JsonApiClient::fetchAvailabilityPeriods(QStringList ids) {
  const SharedParts parts = parts_;
  // The caller cannot name a zone here, so the fallback of zoneOr is used. It is checked before
  // the two conversions below, which need a zone that is known; fetchStartDates only passes the
  // name along and makes no such check.
  const QString zone = RequestDates::zoneOr(std::nullopt);
  if (!RequestDates::isKnownZone(zone)) {
    co_return Result<QMap<QString, QList<AvailabilityPeriod>>>::failure(
        ErrorModel::local(ErrorType::generalError));
  }
  const DateTime start = dateOnly(RequestDates::now(*parts->services.clock));
  // The window covers today and tomorrow, with the last second taken off so that it stops short of
  // the third day: 172799 seconds after 00:00:00 on 10 May is 23:59:59 on 11 May.
  const DateTime end = start.plus(std::chrono::seconds(172800 - 1));
  HttpCallOptions options = kPlainJson;
  options.queryParameters = {{u"r"_s, QJsonArray::fromStringList(ids)},
                             {u"start_date"_s, toIso8601TimezonedString(start, zone)},
                             {u"end_date"_s, toIso8601TimezonedString(end, zone)},
                             {u"timezone"_s, zone}};
  const auto response =
      co_await parts->api->httpCall<QJsonObject>(u"/availability/periods"_s, HttpMethod::get, options);
  // The answer is an object whose keys are kept as the keys of the map, each with its own list of
  // periods. A value that is not a list raises a type error naming its key, so one bad entry ends
  // the decoding instead of being dropped; an empty list stays in the map as an empty entry.
  co_return operationResult<QMap<QString, QList<AvailabilityPeriod>>>(
      u"The availability load"_s, response, [](const QJsonObject& data) {
        QMap<QString, QList<AvailabilityPeriod>> periods;
        for (auto it = data.begin(); it != data.end(); ++it) {
          if (!it.value().isArray()) {
            JsonReader::throwTypeError(it.key(), u"list"_s, it.value());
          }
          periods.insert(it.key(), decodeRecords<AvailabilityPeriod>(it.value().toArray()));
        }
        return periods;
      });
}

QCoro::Task<Result<QList<ServiceInterval>>>
JsonApiClient::fetchStartDates(QString resourceId, QStringList serviceIds,
                               std::optional<QString> timeZoneName) {
  const SharedParts parts = parts_;
  HttpCallOptions options = kPlainJson;
  // The day comes from the clock and not from the caller, so start times are asked for today only.
  options.queryParameters = intervalQuery(RequestDates::zoneOr(timeZoneName), resourceId, u"date"_s,
                                          RequestDates::todayText(*parts->services.clock), serviceIds);
  const auto response =
      co_await parts->api->httpCall<QJsonArray>(u"/intervals/start"_s, HttpMethod::get, options);
  co_return operationResult<QList<ServiceInterval>>(
      u"The start times"_s, response,
      [](const QJsonArray& data) { return decodeRecords<ServiceInterval>(data); });
}

QCoro::Task<Result<QList<ServiceInterval>>>
JsonApiClient::fetchEndDates(QString resourceId, QStringList serviceIds, DateTime start,
                             std::optional<QString> timeZoneName) {
  const SharedParts parts = parts_;
  const QString zone = RequestDates::zoneOr(timeZoneName);
  // The start is written out in this zone below, so an unknown name ends the call before any
  // request is made.
  if (!RequestDates::isKnownZone(zone)) {
    co_return Result<QList<ServiceInterval>>::failure(ErrorModel::local(ErrorType::generalError));
  }
  // Cuts the seconds and fractions off the start, so 10:15:42.5 is sent as 10:15:00. Dividing by
  // one microsecond turns the duration into the plain count the factory takes, for example 2
  // minutes into 120000000. The UTC flag is carried over so that the rounded value remains the
  // same kind of time as the one passed in.
  const DateTime minute = DateTime::fromMicrosecondsSinceEpoch(
      std::chrono::floor<std::chrono::minutes>(start.instant()).time_since_epoch() /
          std::chrono::microseconds(1),
      start.isUtc());
  HttpCallOptions options = kPlainJson;
  options.queryParameters =
      intervalQuery(zone, resourceId, u"date_time"_s, toIso8601TimezonedString(minute, zone), serviceIds);
  const auto response =
      co_await parts->api->httpCall<QJsonArray>(u"/intervals/end"_s, HttpMethod::get, options);
  co_return operationResult<QList<ServiceInterval>>(u"The end times"_s, response, [](const QJsonArray& data) {
    return decodeRecords<ServiceInterval>(data);
  });
}

QCoro::Task<Result<ServiceConfiguration>>
JsonApiClient::fetchServiceConfiguration(QString resourceId, QStringList serviceIds,
                                         std::optional<QString> timeZoneName) {
  const SharedParts parts = parts_;
  // Built here and not with intervalQuery, because this request carries no date.
  QueryEntries query{{u"timezone"_s, RequestDates::zoneOr(timeZoneName)}, {u"resource_id"_s, resourceId}};
  query.append(ServiceCount::queryEntries(serviceIds));
  // Unlike the interval calls, this one leaves isJsonApi at its default and names relationships to
  // include. Only the extraction of data is switched off, since fromDocument takes the whole
  // document.
  HttpCallOptions options{.extractData = false, .include = kConfigurationInclude, .queryParameters = query};
  const auto response = co_await parts->api->httpCall<QJsonObject>(u"/service-configuration"_s,
                                                                   HttpMethod::get, std::move(options));
  co_return operationResult<ServiceConfiguration>(
      u"The service configuration"_s, response,
      [](const QJsonObject& document) { return ServiceConfiguration::fromDocument(document); });
}
