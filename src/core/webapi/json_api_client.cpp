/*
 * Loads, registers, changes and resets the terminal's display panel, with the stored pairing
 * deciding which panel a load or change addresses. Loading fetches the paired panel, or registers
 * one when there is no pairing or the server answers 404; both ways end in the same step, which
 * decodes the answer and stores what it brings. Changes and battery reports go out as PATCH
 * requests with the pairing's secret as a filter. Every operation works on its own copy of the
 * shared parts, so it stays valid across suspensions even when the client is destroyed meanwhile.
 */
#include "core/webapi/json_api_client.h"

#include "core/domain/display_panel/time_of_day_converter.h"
#include "core/domain/json/json_writer.h"
#include "core/foundation/redaction.h"
#include "core/services/device_info/device_info_service.h"
#include "core/services/environment/environment_utils.h"
#include "core/webapi/attribute_order.h"
#include "core/webapi/auth_interceptor.h"
#include "core/webapi/language_interceptor.h"
#include "core/webapi/operation_result.h"
#include "core/webapi/path_segment.h"
#include "core/webapi/region_address.h"

#include <QJsonArray>

using namespace Qt::StringLiterals;

namespace {

const QStringList kPanelInclude{
    u"organization"_s,
    u"organization.location"_s,
    u"organization.logo_image"_s,
    u"organization.negative_logo_image"_s,
    u"background_image"_s,
    u"start_background_image"_s,
    u"start_logo_image"_s,
    u"logo_image"_s,
};

const QString kPanelType = u"display-panels"_s;

QString panelPath(const QString& id) {
  return u"/display-panels/"_s + pathSegment(id);
}

// Without a pairing the list is empty and the request goes out with no secret filter.
QueryEntries secretQuery(const std::optional<PairingData>& pairing) {
  if (!pairing) {
    return {};
  }
  return {{u"secret"_s, pairing->secret}};
}

// Absent members leave no key behind, so a change of the name alone gives an object with just
// `name`, and no change at all gives an empty object.
QJsonObject changeAttributes(const DisplayPanel& panel, const DisplayChanges& changes) {
  QJsonObject attributes;
  if (changes.activeFrom) {
    attributes.insert(u"active_from"_s, TimeOfDayConverter::todToJson(changes.activeFrom));
  }
  if (changes.activeTo) {
    attributes.insert(u"active_to"_s, TimeOfDayConverter::todToJson(changes.activeTo));
  }
  if (changes.name) {
    attributes.insert(u"name"_s, *changes.name);
  }
  if (changes.position) {
    attributes.insert(u"scanner_position"_s, toJsonValue(*changes.position));
  }
  // The code travels inside `device_info`, so the panel's known report is sent along with it; a
  // panel without a report sends an object holding `settingsCode` alone.
  if (changes.settingsCode) {
    attributes.insert(u"device_info"_s,
                      panel.deviceInfo ? panel.deviceInfo->withSettingsCode(changes.settingsCode).toJson()
                                       : QJsonObject{{u"settingsCode"_s, *changes.settingsCode}});
  }
  return attributes;
}

// The decoder of a panel answer: its localized texts in the order the answer's text gives them.
auto panelOf(const JsonApiResponse<QJsonObject>& response) {
  // QJsonObject does not keep the order of keys in the text, so the order is read from the raw
  // answer. It is captured by value, which lets the decoder outlive the response.
  return [order = primaryAttributeOrder(response.text)](const QJsonObject& data) {
    return DisplayPanel::fromJson(data, order);
  };
}

// A panel brings the terminal's token, its pairing secret and the settings code staff type in.
void rememberPanelSecrets(const DisplayPanel& panel) {
  rememberHeldSecret(panel.token.value_or(QString()));
  rememberHeldSecret(panel.secret);
  if (panel.deviceInfo) {
    rememberHeldSecret(panel.deviceInfo->settingsCode.value_or(QString()));
  }
}

// The panel's own report with the machine and battery of a fresh reading; its settings code stays.
DeviceInfo reportedDevice(const std::optional<DeviceInfo>& own, const DeviceInfo& reading) {
  if (!own) {
    return reading;
  }
  // Starting from the reading makes every field but the code fresh. The code is copied even when
  // the panel has none, so one carried by the reading is dropped then.
  DeviceInfo report = reading;
  report.settingsCode = own->settingsCode;
  return report;
}

} // namespace

JsonApiClient::JsonApiClient(ServiceContext services, HttpClientSettings settings) {
  auto api = std::make_shared<JsonApiTransport>(services.storage, services.environment, services.connections,
                                                std::move(settings));
  api->addInterceptor(std::make_unique<AuthInterceptor>(services.storage, services.environment));
  api->addInterceptor(std::make_unique<LanguageInterceptor>(services.storage));
  // `services` is moved only here, after the transport and both interceptors were built from it;
  // moving it sooner would hand them a moved-from context.
  parts_ = std::make_shared<const Parts>(Parts{std::move(services), std::move(api)});
}

JsonApiClient::~JsonApiClient() {
  // Dropping `parts_` alone would not end anything, because running calls hold their own reference
  // to the transport; it has to be closed explicitly.
  parts_->api->close();
}

QCoro::Task<Result<DisplayPanel>> JsonApiClient::initializeDisplay(bool withoutToken) {
  // Taken before the first suspension: after a `co_await` the client may be gone, and `parts_`
  // with it.
  const SharedParts parts = parts_;
  const std::optional<PairingData> pairing = co_await parts->services.storage.getPairingData();
  if (pairing) {
    HttpCallOptions options{
        .filters = secretQuery(pairing), .include = kPanelInclude, .withoutToken = withoutToken};
    const auto response = co_await parts->api->httpCall<QJsonObject>(panelPath(pairing->uuid),
                                                                     HttpMethod::get, std::move(options));
    // Tested before the general failure check, since only a 404 may discard the pairing. A 500,
    // for example, returns its errors and leaves the pairing stored, so the next load asks for the
    // same panel.
    if (response.status != 404) {
      if (response.isFailure()) {
        co_return Result<DisplayPanel>::failure(response.errors.value_or(QList<ErrorModel>{}));
      }
      co_return co_await keepPanel(parts, response, false);
    }
    // The server no longer knows this panel: start over with a new one.
    const StorageResult forgotten = co_await forget(parts);
    // If the old credentials cannot be removed, the load fails here and no new panel is
    // registered.
    if (forgotten.isFailure()) {
      co_return Result<DisplayPanel>::failure(forgotten.errors());
    }
  }
  // `withoutToken` applies to the load above and is not passed on to the registration.
  co_return co_await registerDisplay(parts);
}

QCoro::Task<Result<DisplayPanel>> JsonApiClient::registerDisplay(SharedParts parts) {
  DeviceInfo device;
  try {
    // The device is read before anything is sent, so a failed reading creates no panel on the
    // server.
    device = co_await parts->services.deviceInfo->getDeviceInfo();
  } catch (const std::logic_error&) {
    reportUndecodableAnswer(u"Registration"_s, std::current_exception());
    co_return Result<DisplayPanel>::failure(ErrorModel::local(ErrorType::generalError));
  }
  const QJsonObject body{
      {u"data"_s, QJsonObject{{u"type"_s, kPanelType},
                              {u"attributes"_s, QJsonObject{{u"widgets"_s, QJsonArray{}},
                                                            {u"panel_type"_s, u"check-in"_s},
                                                            {u"device_info"_s, device.toJson()}}}}}};
  HttpCallOptions options{.body = body, .include = kPanelInclude};
  const auto response =
      co_await parts->api->httpCall<QJsonObject>(u"/display-panels"_s, HttpMethod::post, std::move(options));
  co_return co_await keepPanel(parts, response, true);
}

// Stores what the answer's panel brings (its token, and after a registration its pairing); a store
// that cannot keep them fails the load, since the terminal could not authenticate next time.
QCoro::Task<Result<DisplayPanel>>
JsonApiClient::keepPanel(SharedParts parts, const JsonApiResponse<QJsonObject>& response, bool storePairing) {
  // `response` is a reference used across suspensions, so the caller must keep the answer alive
  // until this task ends; both callers await it while holding the answer in a local.
  Result<DisplayPanel> panel =
      operationResult<DisplayPanel>(u"The panel load"_s, response, panelOf(response));
  if (!panel.data) {
    co_return panel;
  }
  // Comes before the storage writes, so the secrets are remembered even when storing them fails.
  rememberPanelSecrets(*panel.data);
  // The pairing is written before the token: if the token write then fails, the next load finds
  // the pairing and fetches this panel instead of registering another.
  if (storePairing) {
    const StorageResult stored =
        co_await parts->services.storage.setPairingData(PairingData::fromPanel(*panel.data));
    if (stored.isFailure()) {
      co_return Result<DisplayPanel>::failure(stored.errors());
    }
  }
  // An answer without a token leaves the stored one untouched.
  if (panel.data->token) {
    const StorageResult stored = co_await parts->services.storage.setToken(*panel.data->token);
    if (stored.isFailure()) {
      co_return Result<DisplayPanel>::failure(stored.errors());
    }
  }
  co_return panel;
}

QCoro::Task<Result<DisplayPanel>> JsonApiClient::updateDisplay(DisplayPanel panel, DisplayChanges changes) {
  const SharedParts parts = parts_;
  const std::optional<PairingData> pairing = co_await parts->services.storage.getPairingData();
  // The stored pairing wins over the id of the panel passed in, and the same id goes into both the
  // path and the body.
  const QString uuid = pairing ? pairing->uuid : panel.id;
  const QJsonObject body{{u"data"_s, QJsonObject{{u"id"_s, uuid},
                                                 {u"type"_s, kPanelType},
                                                 {u"relationships"_s, QJsonObject{}},
                                                 {u"attributes"_s, changeAttributes(panel, changes)}}},
                         {u"meta"_s, QJsonObject{}}};
  HttpCallOptions options{.body = body, .filters = secretQuery(pairing), .include = kPanelInclude};
  const auto response =
      co_await parts->api->httpCall<QJsonObject>(panelPath(uuid), HttpMethod::patch, std::move(options));
  Result<DisplayPanel> changed =
      operationResult<DisplayPanel>(u"The panel change"_s, response, panelOf(response));
  // The changed panel's secrets are only remembered here; the stored token and pairing stay as
  // they were.
  if (changed.data) {
    rememberPanelSecrets(*changed.data);
  }
  co_return changed;
}

QCoro::Task<JsonApiClient::NoData> JsonApiClient::updateDeviceBatteryLevel(PanelSource currentPanel) {
  const SharedParts parts = parts_;
  DeviceInfo reading;
  try {
    reading = co_await parts->services.deviceInfo->getDeviceInfo();
  } catch (const std::logic_error&) {
    reportUndecodableAnswer(u"The battery report"_s, std::current_exception());
    co_return NoData::failure(ErrorModel::local(ErrorType::generalError));
  }
  const std::optional<PairingData> pairing = co_await parts->services.storage.getPairingData();
  // Asked for after the last storage read as well, so nothing suspends between this snapshot and
  // the building of the body.
  const std::optional<DisplayPanel> current = currentPanel();
  if (!current) {
    co_return NoData::failure(ErrorModel::local(ErrorType::generalError));
  }
  // Refers into `current`, which lives in the coroutine's frame and so outlasts the request below.
  const DisplayPanel& panel = *current;
  const QJsonObject body{
      {u"data"_s,
       QJsonObject{{u"id"_s, panel.id},
                   {u"type"_s, kPanelType},
                   {u"attributes"_s,
                    QJsonObject{{u"device_info"_s, reportedDevice(panel.deviceInfo, reading).toJson()}}}}}};
  HttpCallOptions options{.body = body, .extractData = false, .filters = secretQuery(pairing)};
  const auto response =
      co_await parts->api->httpCall<QJsonValue>(panelPath(panel.id), HttpMethod::patch, std::move(options));
  // Only success or failure is passed on; the answer's content is not looked at.
  co_return response.isFailure() ? NoData::failure(*response.errors) : NoData::none();
}

QCoro::Task<JsonApiClient::NoData> JsonApiClient::pingDataHostRegion() {
  const SharedParts parts = parts_;
  const std::optional<QString> ping = co_await regionAddress(
      parts->services.storage, parts->services.environment, &EnvironmentUtils::webApiPingUrlForRegion);
  // Without an address no request is sent.
  if (!ping) {
    co_return NoData::failure(ErrorModel::local(ErrorType::generalError));
  }
  // `ping` is already the whole address, which is why the call below passes an empty path.
  HttpCallOptions options{.baseUrl = ping, .extractData = false, .isJsonApi = false};
  const auto response =
      co_await parts->api->httpCall<QJsonValue>(QString(), HttpMethod::get, std::move(options));
  co_return response.isFailure() ? NoData::failure(*response.errors) : NoData::none();
}

QCoro::Task<JsonApiClient::NoData> JsonApiClient::resetData() {
  // Not a coroutine itself: `forget` receives its own copy of the parts, so the returned task does
  // not depend on this client.
  return forget(parts_);
}

QCoro::Task<JsonApiClient::NoData> JsonApiClient::forget(SharedParts parts) {
  const StorageResult token = co_await parts->services.storage.deleteToken();
  // A failure here keeps the pairing, so the next load still asks for the same panel.
  if (token.isFailure()) {
    co_return token;
  }
  co_return co_await parts->services.storage.deletePairingData();
}

QCoro::Task<JsonApiClient::NoData> JsonApiClient::setDataHostRegion(DataHostRegionWrapper region) {
  const SharedParts parts = parts_;
  const StorageResult pairing = co_await parts->services.storage.deletePairingData();
  if (pairing.isFailure()) {
    co_return pairing;
  }
  const StorageResult token = co_await parts->services.storage.deleteToken();
  if (token.isFailure()) {
    co_return token;
  }
  // The region is written last, so a new region is never stored while the old panel's pairing or
  // token remains; if either deletion fails, the old region stays in place.
  co_return co_await parts->services.storage.setDataHostRegion(std::move(region));
}
