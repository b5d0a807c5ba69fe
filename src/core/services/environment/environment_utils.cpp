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

// The operator types the custom host: only a bare host with an optional port may become an address.
// Dot-separated labels of letters, digits and inner "-" (63 characters each at most, 253 in all) and
// a port from 1 to 65535, so every address made from it is a valid URL of that very host.
bool isBareHost(const QString& text) {
  static const QRegularExpression pattern(QRegularExpression::anchoredPattern(QStringLiteral(
      R"(([A-Za-z0-9](?:[A-Za-z0-9-]{0,61}[A-Za-z0-9])?(?:\.[A-Za-z0-9](?:[A-Za-z0-9-]{0,61}[A-Za-z0-9])?)*))"
      R"((?::([0-9]{1,5}))?)")));
  const QRegularExpressionMatch match = pattern.match(text);
  if (!match.hasMatch() || match.capturedLength(1) > 253) {
    return false;
  }
  const int port = match.hasCaptured(2) ? match.captured(2).toInt() : 443;
  return port >= 1 && port <= 65535;
}

} // namespace

void EnvironmentUtils::setEnvironment(EnvFile env) {
  loadedEnvironment() = std::move(env);
}

QString EnvironmentUtils::webAuthorityForRegion(const DataHostRegionWrapper& region) {
  if (region.region == DataHostRegion::custom) {
    if (!region.customUrl || !isBareHost(*region.customUrl)) {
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
