/*
 * Converts protocol frames between JSON text and the three message fields, and reads the data
 * either as text or as an object.
 */
#include "core/services/live_updates/pusher_message.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

PusherMessage PusherMessage::connectionEvent(const QString& event, const QJsonValue& data) {
  return PusherMessage{event, QString(), data};
}

PusherMessage PusherMessage::channelEvent(const QString& channel, const QString& event, const QString& data) {
  return PusherMessage{event, channel, QJsonValue(data)};
}

std::optional<PusherMessage> PusherMessage::parse(const QString& text) {
  const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8());
  // Text that is not valid JSON gives a null document, which fails this test too, so no separate
  // parse error is needed.
  if (!document.isObject()) {
    return std::nullopt;
  }
  const QJsonObject object = document.object();
  const QJsonValue event = object.value(u"event");
  if (!event.isString()) {
    return std::nullopt;
  }
  // A missing or non-text channel becomes empty. Missing data stays undefined and toText() leaves
  // it out again, whereas a null is written back as null.
  return PusherMessage{event.toString(), object.value(u"channel").toString(), object.value(u"data")};
}

QString PusherMessage::toText() const {
  QJsonObject object{{QStringLiteral("event"), event}};
  if (!channel.isEmpty()) {
    object.insert(QStringLiteral("channel"), channel);
  }
  if (!data.isUndefined()) {
    object.insert(QStringLiteral("data"), data);
  }
  return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

QString PusherMessage::dataText() const {
  if (data.isString()) {
    return data.toString();
  }
  if (data.isUndefined() || data.isNull()) {
    return QString();
  }
  // Any other value as its JSON text, as a JavaScript binder would see it.
  const QByteArray wrapped = QJsonDocument(QJsonArray{data}).toJson(QJsonDocument::Compact);
  // The value was wrapped in an array to be serialised like any other; cutting the outer brackets
  // turns "[5]" into "5" and "[[1,2]]" into "[1,2]".
  return QString::fromUtf8(wrapped.sliced(1, wrapped.size() - 2));
}

std::optional<QJsonObject> PusherMessage::dataObject() const {
  if (data.isObject()) {
    return data.toObject();
  }
  // A text is parsed once more; one that holds an array or broken JSON gives none.
  if (data.isString()) {
    const QJsonDocument document = QJsonDocument::fromJson(data.toString().toUtf8());
    if (document.isObject()) {
      return document.object();
    }
  }
  return std::nullopt;
}
