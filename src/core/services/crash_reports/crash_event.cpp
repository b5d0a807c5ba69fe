/*
 * Turns an error and its breadcrumbs into the body of a crash report. toJson() builds the event
 * and redacts it, and toEnvelope() frames that result as lines of JSON, so the text sent has
 * passed through redaction.
 */
#include "core/services/crash_reports/crash_event.h"

#include "core/domain/time/date_time.h"
#include "core/foundation/redaction.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace {

QByteArray compact(const QJsonObject& object) {
  return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

} // namespace

QJsonObject CrashEvent::toJson() const {
  QJsonObject thrown{{QStringLiteral("type"), exception.type}};
  // An empty message leaves "value" out instead of sending an empty text.
  if (!exception.message.isEmpty()) {
    thrown.insert(QStringLiteral("value"), exception.message);
  }
  QJsonArray trail;
  for (const Breadcrumb& breadcrumb : breadcrumbs) {
    trail.append(breadcrumb.toJson());
  }
  const QJsonObject event{
      {QStringLiteral("event_id"), eventId},
      {QStringLiteral("timestamp"), DateTime::utc(timestamp).toIso8601()},
      {QStringLiteral("platform"), QStringLiteral("native")},
      {QStringLiteral("level"), QStringLiteral("error")},
      {QStringLiteral("sdk"),
       QJsonObject{{QStringLiteral("name"), QString::fromLatin1(kCrashClientName)},
                   {QStringLiteral("version"), QString::fromLatin1(kCrashClientVersion)}}},
      {QStringLiteral("exception"), QJsonObject{{QStringLiteral("values"), QJsonArray{thrown}}}},
      {QStringLiteral("breadcrumbs"), QJsonObject{{QStringLiteral("values"), trail}}},
  };
  // Redacting the finished object covers the exception and each breadcrumb at once: a message
  // "token=abc" leaves as "token=<redacted>". A field added after this step would go out as it is.
  return redactedJson(event).toObject();
}

QByteArray CrashEvent::toEnvelope() const {
  // Serialized once, because the item header must give the size in bytes of exactly what is sent;
  // the newline after the payload is not counted.
  const QByteArray payload = compact(toJson());
  const QJsonObject header{{QStringLiteral("event_id"), eventId}};
  const QJsonObject item{{QStringLiteral("type"), QStringLiteral("event")},
                         {QStringLiteral("length"), static_cast<qint64>(payload.size())},
                         {QStringLiteral("content_type"), QStringLiteral("application/json")}};
  return compact(header) + '\n' + compact(item) + '\n' + payload + '\n';
}
