#include "core/services/environment/environment_utils.h"

#include <QRegularExpression>
#include <QUrl>

namespace {

EnvFile& loadedEnvironment() {
  static EnvFile env;
  return env;
}

QString required(const QString& key) {
  const EnvFile& env = loadedEnvironment();
  if (!env.contains(key) || env.value(key).isEmpty()) {
    throw EnvironmentError("the configuration file has no value for " + key.toStdString());
  }
  return env.value(key);
}

QString httpsAddress(const DataHostRegionWrapper& region, const QString& path) {
  QUrl url;
  url.setScheme(QStringLiteral("https"));
  url.setAuthority(QStringLiteral("b.") + EnvironmentUtils::webAuthorityForRegion(region));
  url.setPath(path);
  return url.toString();
}

} // namespace

void EnvironmentUtils::setEnvironment(EnvFile env) {
  loadedEnvironment() = std::move(env);
}

QString EnvironmentUtils::webAuthorityForRegion(const DataHostRegionWrapper& region) {
  if (region.region == DataHostRegion::custom) {
    // The operator types this host: only a bare host with an optional port may become an address.
    static const QRegularExpression bareHost(
        QStringLiteral("^[A-Za-z0-9]([A-Za-z0-9.-]*[A-Za-z0-9])?(:[0-9]{1,5})?$"));
    if (!region.customUrl || !bareHost.match(*region.customUrl).hasMatch()) {
      throw EnvironmentError("the custom region has no usable host");
    }
    return *region.customUrl;
  }
  return required(QStringLiteral("WEB_AUTHORITY_") + envValue(region.region));
}

QString EnvironmentUtils::webApiAuthorityForRegion(const DataHostRegionWrapper& region) {
  return httpsAddress(region, QStringLiteral("/api/v1"));
}

QString EnvironmentUtils::checkoutBaseUrlForRegion(const DataHostRegionWrapper& region) {
  return httpsAddress(region, QStringLiteral("/api/ui"));
}

QString EnvironmentUtils::webApiPingUrlForRegion(const DataHostRegionWrapper& region) {
  return httpsAddress(region, QStringLiteral("/ping"));
}

QString EnvironmentUtils::webSocketUrlForRegion(const DataHostRegionWrapper& region) {
  return QStringLiteral("ws.") + webAuthorityForRegion(region);
}

WebSocketEndpoint EnvironmentUtils::webSocketEndpointForRegion(const DataHostRegionWrapper& region) {
  QUrl authority;
  authority.setAuthority(webSocketUrlForRegion(region));
  return WebSocketEndpoint{authority.host(), authority.port(443)};
}

QString EnvironmentUtils::pusherAppKeyForRegion(const DataHostRegionWrapper& region) {
  return required(QStringLiteral("PUSHER_APP_KEY_") + envValue(region.region));
}

QString EnvironmentUtils::displayUrlForRegion(const DataHostRegionWrapper& region) {
  return QStringLiteral("app.") + webAuthorityForRegion(region) + QStringLiteral("/displays");
}
