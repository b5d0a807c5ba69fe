#include "core/services/environment/environment_utils.h"

#include <QRegularExpression>
#include <QUrl>

bool isBareHostAuthority(const QString& text) {
  // Dot-separated labels of letters, digits and inner "-" (63 characters each at most, 253 in all),
  // anchored on the whole text ("$" alone would also match before a final line break), so every
  // address made from it is a valid URL of that very host.
  static const QRegularExpression pattern(QRegularExpression::anchoredPattern(QStringLiteral(
      R"(([A-Za-z0-9](?:[A-Za-z0-9-]{0,61}[A-Za-z0-9])?(?:\.[A-Za-z0-9](?:[A-Za-z0-9-]{0,61}[A-Za-z0-9])?)*))"
      R"((?::([0-9]{1,5}))?)")));
  const QRegularExpressionMatch match = pattern.match(text);
  if (!match.hasMatch() || match.capturedLength(1) > 253) {
    return false;
  }
  const int port = match.hasCaptured(2) ? match.captured(2).toInt() : 443;
  if (port < 1 || port > 65535) {
    return false;
  }
  // An "xn--" label must also be valid punycode: QUrl refuses a host it cannot decode.
  QUrl url;
  url.setAuthority(text, QUrl::StrictMode);
  return url.isValid() && url.host().compare(match.captured(1), Qt::CaseInsensitive) == 0;
}

QString EnvironmentUtils::value(const QString& key, bool emptyAllowed) const {
  if (!env_.contains(key) || (!emptyAllowed && env_.value(key).isEmpty())) {
    throw EnvironmentError("the configuration file has no value for " + key.toStdString());
  }
  return env_.value(key);
}

QString EnvironmentUtils::webAuthorityForRegion(const DataHostRegionWrapper& region) const {
  if (region.region == DataHostRegion::custom) {
    // The operator types this host: only a bare host with an optional port may become an address.
    if (!region.customUrl || !isBareHostAuthority(*region.customUrl)) {
      throw EnvironmentError("the custom region has no usable host");
    }
    return *region.customUrl;
  }
  return cloudAuthority(region.region);
}

QString EnvironmentUtils::cloudAuthority(DataHostRegion region) const {
  const QString key = QStringLiteral("WEB_AUTHORITY_") + envValue(region);
  const QString authority = value(key, false);
  // Every address is made from it, as from a custom host: anything else would lead elsewhere.
  if (!isBareHostAuthority(authority)) {
    throw EnvironmentError("the configuration file's " + key.toStdString() +
                           " is not a host name with an optional port.");
  }
  return authority;
}

void EnvironmentUtils::checkCloudAuthorities() const {
  for (const DataHostRegion cloud : {DataHostRegion::euCloud, DataHostRegion::euPlusCloud}) {
    if (!env_.value(QStringLiteral("WEB_AUTHORITY_") + envValue(cloud)).isEmpty()) {
      cloudAuthority(cloud);
    }
  }
}

QString EnvironmentUtils::webAuthorityOrNone(const DataHostRegionWrapper& region) const {
  try {
    return webAuthorityForRegion(region);
  } catch (const EnvironmentError&) {
    return {};
  }
}

QString EnvironmentUtils::webApiAuthorityForRegion(const DataHostRegionWrapper& region) const {
  return httpsAddress(region, QStringLiteral("/api/v1"));
}

QString EnvironmentUtils::checkoutBaseUrlForRegion(const DataHostRegionWrapper& region) const {
  return httpsAddress(region, QStringLiteral("/api/ui"));
}

QString EnvironmentUtils::webApiPingUrlForRegion(const DataHostRegionWrapper& region) const {
  return httpsAddress(region, QStringLiteral("/ping"));
}

QString EnvironmentUtils::webSocketUrlForRegion(const DataHostRegionWrapper& region) const {
  return QStringLiteral("ws.") + webAuthorityForRegion(region);
}

WebSocketEndpoint EnvironmentUtils::webSocketEndpointForRegion(const DataHostRegionWrapper& region) const {
  QUrl authority;
  authority.setAuthority(webSocketUrlForRegion(region));
  return WebSocketEndpoint{authority.host(), authority.port(443)};
}

QString EnvironmentUtils::pusherAppKeyForRegion(const DataHostRegionWrapper& region) const {
  return value(QStringLiteral("PUSHER_APP_KEY_") + envValue(region.region), true);
}

QString EnvironmentUtils::displayUrlForRegion(const DataHostRegionWrapper& region) const {
  return QStringLiteral("app.") + webAuthorityForRegion(region) + QStringLiteral("/displays");
}

QString EnvironmentUtils::httpsAddress(const DataHostRegionWrapper& region, const QString& path) const {
  QUrl url;
  url.setScheme(QStringLiteral("https"));
  url.setAuthority(QStringLiteral("b.") + webAuthorityForRegion(region));
  url.setPath(path);
  return url.toString();
}
