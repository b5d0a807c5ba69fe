#include "core/foundation/redaction.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QRegularExpression>
#include <QUrlQuery>

namespace {

// An absolute URL up to the first character that cannot belong to one in running text.
const QRegularExpression& absoluteUrlPattern() {
  static const QRegularExpression pattern(QStringLiteral(R"([A-Za-z][A-Za-z0-9+.\-]*://[^\s"'<>]+)"));
  return pattern;
}

// The query of a relative address ("/api/v1/order?access_token=..."): a "?" right after a
// non-blank character, followed by at least one key=value pair.
const QRegularExpression& relativeQueryPattern() {
  static const QRegularExpression pattern(QStringLiteral(R"((?<=[^\s?])\?([^\s"'<>#=&?]+=[^\s"'<>#]*))"));
  return pattern;
}

// A secret-named key with its value, as in a query, a JSON text or a message: the value stops at
// the first separator; a value already redacted is left as it is.
const QRegularExpression& secretPairPattern() {
  static const QRegularExpression pattern(
      QStringLiteral(
          R"((?<![A-Za-z0-9_\-])([A-Za-z0-9_\-]*(?:token|secret)|settings_?code))"
          R"((?![A-Za-z0-9])(["'\]]?\s*[:=]\s*["']?)(?!<redacted>|%3Credacted%3E)([^\s"'&,;}<]+))"),
      QRegularExpression::CaseInsensitiveOption);
  return pattern;
}

const QRegularExpression& bearerPattern() {
  static const QRegularExpression pattern(QStringLiteral(R"(\b(Bearer\s+)(?!<redacted>)[^\s"',;]+)"),
                                          QRegularExpression::CaseInsensitiveOption);
  return pattern;
}

template <typename Rewrite>
QString replaceMatches(const QString& text, const QRegularExpression& pattern, Rewrite rewrite) {
  QString result;
  qsizetype done = 0;
  auto matches = pattern.globalMatch(text);
  while (matches.hasNext()) {
    const QRegularExpressionMatch match = matches.next();
    result += QStringView(text).mid(done, match.capturedStart() - done);
    result += rewrite(match);
    done = match.capturedEnd();
  }
  result += QStringView(text).mid(done);
  return result;
}

QUrlQuery redactedQuery(const QUrlQuery& query) {
  QUrlQuery redacted;
  const auto items = query.queryItems(QUrl::FullyEncoded);
  for (const auto& item : items) {
    redacted.addQueryItem(item.first, kRedacted.toString());
  }
  return redacted;
}

} // namespace

QString redactedSecret(const QString& secret) {
  return secret.isEmpty() ? QStringLiteral("none") : kRedacted.toString();
}

QString redactedUrl(const QUrl& url) {
  QUrl safe = url.adjusted(QUrl::RemoveUserInfo | QUrl::RemoveFragment);
  if (url.hasQuery()) {
    safe.setQuery(redactedQuery(QUrlQuery(url)));
  }
  return safe.toString(QUrl::FullyEncoded);
}

bool isSecretKey(QStringView key) {
  const QString word = key.toString().toLower().remove(u'_').remove(u'-');
  return word.endsWith(u"token") || word.endsWith(u"secret") || word == u"settingscode";
}

QString redactedText(const QString& text) {
  QString result = replaceMatches(text, absoluteUrlPattern(), [](const QRegularExpressionMatch& match) {
    return redactedUrl(QUrl(match.captured(), QUrl::TolerantMode));
  });
  result = replaceMatches(result, relativeQueryPattern(), [](const QRegularExpressionMatch& match) {
    return u'?' + redactedQuery(QUrlQuery(match.captured(1))).toString(QUrl::FullyEncoded);
  });
  result = replaceMatches(result, secretPairPattern(), [](const QRegularExpressionMatch& match) {
    return match.captured(1) + match.captured(2) + kRedacted.toString();
  });
  return replaceMatches(result, bearerPattern(), [](const QRegularExpressionMatch& match) {
    return match.captured(1) + kRedacted.toString();
  });
}

QJsonValue redactedJson(const QJsonValue& value) {
  if (value.isString()) {
    return redactedText(value.toString());
  }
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
