#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QString>

#include <optional>

// One frame of the Pusher Channels protocol (version 7): an event name, the channel it concerns
// (none for connection-level events) and its data. Both ends of a connection use it.
struct PusherMessage {
  QString event;
  QString channel;
  QJsonValue data;

  // Connection-level events travel with an object as data; channel events with a text.
  static PusherMessage connectionEvent(const QString& event, const QJsonValue& data = QJsonObject());
  static PusherMessage channelEvent(const QString& channel, const QString& event, const QString& data);

  // None when the text is not a JSON object with a text "event"; peers may send anything.
  static std::optional<PusherMessage> parse(const QString& text);
  QString toText() const;

  // The data as the text a binder receives: a text as it is, anything else as compact JSON.
  QString dataText() const;
  // The data as an object, also when it travels as a JSON text (the protocol allows both forms).
  std::optional<QJsonObject> dataObject() const;
};

namespace pusher {
inline constexpr QStringView kConnectionEstablished = u"pusher:connection_established";
inline constexpr QStringView kError = u"pusher:error";
inline constexpr QStringView kPing = u"pusher:ping";
inline constexpr QStringView kPong = u"pusher:pong";
inline constexpr QStringView kSubscribe = u"pusher:subscribe";
inline constexpr QStringView kUnsubscribe = u"pusher:unsubscribe";
inline constexpr QStringView kSubscriptionSucceeded = u"pusher_internal:subscription_succeeded";
inline constexpr QStringView kInternalPrefix = u"pusher_internal:";
inline constexpr QStringView kPrefix = u"pusher:";
inline constexpr int kProtocolVersion = 7;
} // namespace pusher
