#include "core/foundation/redaction.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QMutex>
#include <QRegularExpression>
#include <QStringList>
#include <QUrlQuery>

#include <algorithm>

namespace {

// A token, a pairing and a settings code at a time, and the few that replaced them: the oldest go
// once there are more.
constexpr qsizetype kHeldSecretsKept = 32;

struct HeldSecrets {
  QMutex mutex; // log lines are written from any thread
  // Each value as written and percent-encoded as a query and as a path keeps it, oldest first.
  QList<QStringList> spellings;
};

HeldSecrets& heldSecrets() {
  static HeldSecrets secrets;
  return secrets;
}

QStringList spellingsOf(const QString& value) {
  QStringList spellings{value, QString::fromLatin1(QUrl::toPercentEncoding(value)),
                        QString::fromLatin1(QUrl::toPercentEncoding(value, "!$&'()*+,;=:@"))};
  spellings.removeDuplicates();
  return spellings;
}

QString withoutHeldSecrets(QString text, const QString& marker) {
  HeldSecrets& secrets = heldSecrets();
  const QMutexLocker lock(&secrets.mutex);
  for (const QStringList& spellings : std::as_const(secrets.spellings)) {
    for (const QString& spelling : spellings) {
      text.replace(spelling, marker);
    }
  }
  return text;
}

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

void rememberHeldSecret(const QString& value) {
  if (value.isEmpty()) {
    return;
  }
  HeldSecrets& secrets = heldSecrets();
  const QMutexLocker lock(&secrets.mutex);
  const auto known =
      std::find_if(secrets.spellings.cbegin(), secrets.spellings.cend(),
                   [&value](const QStringList& spellings) { return spellings.first() == value; });
  if (known != secrets.spellings.cend()) {
    return;
  }
  if (secrets.spellings.size() >= kHeldSecretsKept) {
    secrets.spellings.removeFirst();
  }
  secrets.spellings.append(spellingsOf(value));
}

QString redactedUrl(const QUrl& url) {
  QUrl safe = url.adjusted(QUrl::RemoveUserInfo | QUrl::RemoveFragment);
  if (url.hasQuery()) {
    safe.setQuery(redactedQuery(QUrlQuery(url)));
  }
  return withoutHeldSecrets(safe.toString(QUrl::FullyEncoded),
                            QString::fromLatin1(QUrl::toPercentEncoding(kRedacted.toString())));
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
  result = replaceMatches(result, bearerPattern(), [](const QRegularExpressionMatch& match) {
    return match.captured(1) + kRedacted.toString();
  });
  return withoutHeldSecrets(result, kRedacted.toString());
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
