#include "core/foundation/redaction.h"

#include <QUrlQuery>

QString redactedSecret(const QString& secret) {
  return secret.isEmpty() ? QStringLiteral("none") : kRedacted.toString();
}

QString redactedUrl(const QUrl& url) {
  QUrl safe = url.adjusted(QUrl::RemoveUserInfo | QUrl::RemoveFragment);
  if (url.hasQuery()) {
    QUrlQuery redacted;
    const auto items = QUrlQuery(url).queryItems(QUrl::FullyEncoded);
    for (const auto& item : items) {
      redacted.addQueryItem(item.first, kRedacted.toString());
    }
    safe.setQuery(redacted);
  }
  return safe.toString(QUrl::FullyEncoded);
}
