/*
 * Plays the server side of the Pusher Channels protocol on the websockets given to accept(). A
 * socket is either refused with an error and closed, or greeted and kept as a connection whose
 * channel set decides which trigger() calls reach it. Incoming texts pass through handleText(),
 * and signals tell the test what clients did. Connections leave the list one at a time through
 * remove() when their socket disconnects, or together through dropConnections().
 */
#include "support/fake_pusher_channels.h"

#include "core/services/live_updates/pusher_message.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QUrlQuery>
#include <QWebSocket>

#include <algorithm>

namespace {
constexpr int kErrorApplicationDoesNotExist = 4001;
constexpr int kErrorUnsupportedProtocol = 4007;

QString compactText(const QJsonObject& object) {
  return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}
} // namespace

FakePusherChannels::FakePusherChannels(QString appKey, QObject* parent)
    : QObject(parent), appKey_(std::move(appKey)) {}

// Cuts the signals first, so that a socket closing during destruction cannot call remove() on a
// list being torn down.
FakePusherChannels::~FakePusherChannels() {
  for (const auto& connection : connections_) {
    connection->socket->disconnect(this);
  }
}

void FakePusherChannels::accept(std::unique_ptr<QWebSocket> socket) {
  if (!socket) {
    return;
  }
  socket->setParent(nullptr); // ours now, whichever server made it
  const QUrl url = socket->requestUrl();
  // Noted before any check, so refused attempts are listed too.
  requestUrls_.append(url);
  if (refusalCode_ != 0) {
    refuse(std::move(socket), refusalCode_, QStringLiteral("Refused by the test"));
    return;
  }
  const QString refusal = refusalOf(url);
  if (!refusal.isEmpty()) {
    // The code follows from the wording: "Unsupported protocol version" contains "protocol" and
    // gives 4007, the other text gives 4001. Rewording either text in refusalOf() can change the
    // code sent.
    const bool wrongProtocol = refusal.contains(u"protocol");
    refuse(std::move(socket), wrongProtocol ? kErrorUnsupportedProtocol : kErrorApplicationDoesNotExist,
           refusal);
    return;
  }

  auto connection = std::make_unique<Connection>();
  connection->socket = std::move(socket);
  // The counter keeps ids distinct: a count of 7 gives "7.4242".
  connection->socketId = QStringLiteral("%1.%2").arg(nextSocketId_++).arg(4242);
  QWebSocket* raw = connection->socket.get();
  // The slots capture the raw socket and look its connection up each time, so a signal arriving
  // after removal finds nothing and is ignored.
  QObject::connect(raw, &QWebSocket::textMessageReceived, this, [this, raw](const QString& text) {
    if (Connection* found = find(raw)) {
      handleText(*found, text);
    }
  });
  QObject::connect(raw, &QWebSocket::disconnected, this, [this, raw] { remove(raw); });
  // First from the client's close frame; a reset or a cut line does not come here.
  QObject::connect(raw, &QWebSocket::aboutToClose, this, [this, raw] {
    Connection* found = find(raw);
    if (found && !found->closedByServer && !found->clientCloseCode) {
      found->clientCloseCode = raw->closeCode();
    }
  });

  const QJsonObject established{{QStringLiteral("socket_id"), connection->socketId},
                                {QStringLiteral("activity_timeout"), activityTimeout_}};
  // The handshake's data travels as a JSON text, as the real service sends it.
  send(*raw,
       PusherMessage::connectionEvent(pusher::kConnectionEstablished.toString(), compactText(established)));
  // Copied because the connection is moved into the list before the signal, which lets slots
  // already reach the new client.
  const QString socketId = connection->socketId;
  connections_.push_back(std::move(connection));
  Q_EMIT clientConnected(socketId);
}

// An empty result means accepted. Paths are compared in encoded form, so a key "a/b" must arrive
// as "/app/a%2Fb" and its slash cannot pass for a separator.
QString FakePusherChannels::refusalOf(const QUrl& url) const {
  if (url.path(QUrl::FullyEncoded) !=
      QStringLiteral("/app/") + QString::fromLatin1(QUrl::toPercentEncoding(appKey_))) {
    return QStringLiteral("Application does not exist");
  }
  if (QUrlQuery(url).queryItemValue(QStringLiteral("protocol")) !=
      QString::number(pusher::kProtocolVersion)) {
    return QStringLiteral("Unsupported protocol version");
  }
  return QString();
}

// The error event goes out before the close frame, so the client can read the reason as a message
// as well as from the close code. The socket must outlive this call, hence the deferred deletion.
void FakePusherChannels::refuse(std::unique_ptr<QWebSocket> socket, int code, const QString& reason) {
  const QJsonObject error{{QStringLiteral("code"), code}, {QStringLiteral("message"), reason}};
  send(*socket, PusherMessage::connectionEvent(pusher::kError.toString(), error));
  socket->close(static_cast<QWebSocketProtocol::CloseCode>(code), reason);
  socket.release()->deleteLater();
}

void FakePusherChannels::trigger(const QString& channel, const QString& event, const QString& data) {
  const PusherMessage message = PusherMessage::channelEvent(channel, event, data);
  for (const auto& connection : connections_) {
    if (connection->channels.contains(channel)) {
      send(*connection->socket, message);
    }
  }
}

void FakePusherChannels::pingClients() {
  sendEvent(pusher::kPing.toString(), QJsonObject());
}

void FakePusherChannels::sendError(const QJsonValue& code, const QString& message) {
  sendEvent(pusher::kError.toString(),
            QJsonObject{{QStringLiteral("code"), code}, {QStringLiteral("message"), message}});
}

void FakePusherChannels::sendEvent(const QString& event, const QJsonValue& data) {
  const PusherMessage message = PusherMessage::connectionEvent(event, data);
  for (const auto& connection : connections_) {
    send(*connection->socket, message);
  }
}

void FakePusherChannels::closeConnections(int code, const QString& reason) {
  // Closing may remove a connection from the list at once, from its disconnected signal.
  std::vector<QWebSocket*> sockets;
  for (const auto& connection : connections_) {
    // Set before any socket closes, so that the aboutToClose slot does not take the server's code
    // for one the client sent.
    connection->closedByServer = true;
    sockets.push_back(connection->socket.get());
  }
  for (QWebSocket* socket : sockets) {
    socket->close(static_cast<QWebSocketProtocol::CloseCode>(code), reason);
  }
}

// The list is emptied first, so slots of clientDisconnected see no connections left. Disconnecting
// from each socket before abort() keeps remove() from running, and the signal is emitted here
// instead, once per connection. No client close code is recorded on this path.
void FakePusherChannels::dropConnections() {
  std::vector<std::unique_ptr<Connection>> dropped;
  dropped.swap(connections_);
  for (const auto& connection : dropped) {
    connection->socket->disconnect(this);
    connection->socket->abort();
    Q_EMIT clientDisconnected(connection->socketId);
  }
  for (auto& connection : dropped) {
    connection->socket.release()->deleteLater();
  }
}

int FakePusherChannels::subscriberCount(const QString& channel) const {
  return static_cast<int>(
      std::count_if(connections_.begin(), connections_.end(),
                    [&channel](const auto& connection) { return connection->channels.contains(channel); }));
}

// Text that does not parse is ignored and leaves no trace in receivedEvents_; parsed events
// without a branch here are recorded only.
void FakePusherChannels::handleText(Connection& connection, const QString& text) {
  const std::optional<PusherMessage> message = PusherMessage::parse(text);
  if (!message) {
    return;
  }
  receivedEvents_.append(message->event);
  if (message->event == pusher::kSubscribe || message->event == pusher::kUnsubscribe) {
    handleSubscription(connection, *message);
  } else if (message->event == pusher::kPing) {
    Q_EMIT pingReceived();
    if (answersPings_) {
      send(*connection.socket, PusherMessage::connectionEvent(pusher::kPong.toString()));
    }
  } else if (message->event == pusher::kPong) {
    Q_EMIT pongReceived();
  }
}

// A message without a channel name is ignored. Subscribing twice keeps one entry in the set but is
// confirmed and signalled again. The confirmation is sent before the signal, so an event triggered
// from a slot reaches the client after it.
void FakePusherChannels::handleSubscription(Connection& connection, const PusherMessage& message) {
  const QString channel = message.dataObject().value_or(QJsonObject()).value(u"channel").toString();
  if (channel.isEmpty()) {
    return;
  }
  if (message.event == pusher::kUnsubscribe) {
    connection.channels.remove(channel);
    Q_EMIT unsubscribed(channel);
    return;
  }
  connection.channels.insert(channel);
  send(*connection.socket,
       PusherMessage{pusher::kSubscriptionSucceeded.toString(), channel, QStringLiteral("{}")});
  Q_EMIT subscribed(channel);
}

// The connection is taken out of the list before the signal, so slots already see it gone, while
// the local pointer keeps its socket id readable. An unknown socket changes nothing.
void FakePusherChannels::remove(QWebSocket* socket) {
  const auto it = position(socket);
  if (it == connections_.end()) {
    return;
  }
  std::unique_ptr<Connection> connection = std::move(*it);
  connections_.erase(it);
  connection->socket->disconnect(this);
  if (connection->clientCloseCode) {
    clientCloseCodes_.append(*connection->clientCloseCode);
  }
  // The socket is inside its own signal: it may only go once that has returned.
  connection->socket.release()->deleteLater();
  Q_EMIT clientDisconnected(connection->socketId);
}

std::vector<std::unique_ptr<FakePusherChannels::Connection>>::iterator
FakePusherChannels::position(QWebSocket* socket) {
  return std::find_if(connections_.begin(), connections_.end(),
                      [socket](const auto& connection) { return connection->socket.get() == socket; });
}

// The pointer stays valid while the list grows, as each connection is allocated on its own, but
// not beyond the connection's removal.
FakePusherChannels::Connection* FakePusherChannels::find(QWebSocket* socket) {
  const auto it = position(socket);
  return it == connections_.end() ? nullptr : it->get();
}

void FakePusherChannels::send(QWebSocket& socket, const PusherMessage& message) {
  socket.sendTextMessage(message.toText());
}
