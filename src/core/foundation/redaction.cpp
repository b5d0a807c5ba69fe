#include "core/foundation/redaction.h"

#include <QJsonArray>
#include <QJsonObject>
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

bool isSecretKey(const QString& key) {
  const QString word = key.toLower().remove(u'_').remove(u'-');
  return word.endsWith(u"token") || word.endsWith(u"secret") || word == u"settingscode";
}

QJsonValue redactedJson(const QJsonValue& value) {
  if (value.isArray()) {
    QJsonArray redacted;
    for (const QJsonValue& item : value.toArray()) {
      redacted.append(redactedJson(item));
    }
    return redacted;
  }
  if (!value.isObject()) {
    return value;
  }
  QJsonObject redacted = value.toObject();
  for (auto it = redacted.begin(); it != redacted.end(); ++it) {
    it.value() = isSecretKey(it.key()) && !it.value().isNull() ? QJsonValue(kRedacted.toString())
                                                               : redactedJson(it.value());
  }
  return redacted;
}
