/*
 * Checks a host[:port] text by letting QUrl parse it behind a wss scheme, then builds the
 * connection options from the parsed parts.
 */
#include "core/services/live_updates/live_update_address.h"

#include <QUrl>

#include <stdexcept>

namespace {
constexpr int kSecureWebSocketPort = 443;
}

PusherClientOptions liveUpdateConnection(const QString& webSocketAuthority, const QString& appKey) {
  const QUrl url(QStringLiteral("wss://") + webSocketAuthority, QUrl::StrictMode);
  // Anything beyond host and port lands in another part of the URL, so "host/" is refused for its
  // path "/".
  const bool bareAuthority = url.isValid() && !url.host().isEmpty() && url.userInfo().isEmpty() &&
                             url.path().isEmpty() && !url.hasQuery() && !url.hasFragment();
  if (!bareAuthority) {
    throw std::invalid_argument("the live-update authority is not host[:port]: " +
                                webSocketAuthority.toStdString());
  }
  PusherClientOptions options;
  options.host = url.host();
  options.port = url.port(kSecureWebSocketPort);
  options.appKey = appKey;
  options.secure = true;
  return options;
}
