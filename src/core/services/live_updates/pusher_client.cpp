#include "core/services/live_updates/pusher_client.h"

#include "core/foundation/logging.h"
#include "core/foundation/redaction.h"

#include <QJsonObject>
#include <QUrlQuery>
#include <QWebSocket>

#include <algorithm>

using namespace std::chrono_literals;

PusherClient::PusherClient(PusherClientOptions options, QObject* parent)
    : QObject(parent), options_(std::move(options)), activityTimeout_(options_.activityTimeout) {
  reconnectTimer_.setSingleShot(true);
  reconnectTimer_.setTimerType(Qt::PreciseTimer);
  QObject::connect(&reconnectTimer_, &QTimer::timeout, this, &PusherClient::openSocket);
  watchdog_.setSingleShot(true);
  watchdog_.setTimerType(Qt::PreciseTimer);
  QObject::connect(&watchdog_, &QTimer::timeout, this, &PusherClient::handleWatchdog);
}

PusherClient::~PusherClient() {
  dispose();
}

QUrl PusherClient::connectionUrl(const PusherClientOptions& options) {
  QUrl url;
  url.setScheme(options.secure ? QStringLiteral("wss") : QStringLiteral("ws"));
  url.setHost(options.host, QUrl::StrictMode);
  url.setPort(options.port);
  // The key is configuration, not a path: it must not add segments or a query of its own.
  url.setPath(QStringLiteral("/app/") + QString::fromLatin1(QUrl::toPercentEncoding(options.appKey)),
              QUrl::StrictMode);
  QUrlQuery query;
  query.addQueryItem(QStringLiteral("protocol"), QString::number(pusher::kProtocolVersion));
  query.addQueryItem(QStringLiteral("client"), kClientName.toString());
  query.addQueryItem(QStringLiteral("version"), kClientVersion.toString());
  query.addQueryItem(QStringLiteral("flash"), QStringLiteral("false"));
  url.setQuery(query);
  return url;
}

void PusherClient::connectToServer() {
  if (disposed_ || socket_ || reconnectTimer_.isActive()) {
    return;
  }
  openSocket();
}

void PusherClient::subscribe(const QString& channel) {
  if (disposed_ || channels_.contains(channel)) {
    return;
  }
  channels_.append(channel);
  if (connected_) {
    sendSubscription(pusher::kSubscribe, channel);
  }
}

void PusherClient::unsubscribe(const QString& channel) {
  if (!channels_.removeOne(channel)) {
    return;
  }
  if (connected_) {
    sendSubscription(pusher::kUnsubscribe, channel);
  }
}

void PusherClient::dispose() {
  if (disposed_) {
    return;
  }
  disposed_ = true;
  reconnectTimer_.stop();
  watchdog_.stop();
  if (socket_) {
    socket_->disconnect(this);
    // What was sent last (an unsubscribe) leaves before the closing handshake.
    socket_->flush();
    socket_->close(QWebSocketProtocol::CloseCodeNormal);
    socket_->deleteLater();
    socket_.clear();
  }
  connected_ = false;
  socketId_.clear();
}

void PusherClient::openSocket() {
  if (disposed_) {
    return;
  }
  dropSocket();
  // Not a child: a subscriber may destroy this client from inside one of the socket's signals, so the
  // socket always goes later, never with the client.
  auto* socket = new QWebSocket(QString(), QWebSocketProtocol::VersionLatest);
  socket_ = socket;
  // Connected before open(): a frame that comes with the handshake is lost otherwise.
  QObject::connect(socket, &QWebSocket::textMessageReceived, this, &PusherClient::handleText);
  QObject::connect(socket, &QWebSocket::disconnected, this,
                   [this, socket] { fail(socket, QStringLiteral("connection closed")); });
  QObject::connect(socket, qOverload<QAbstractSocket::SocketError>(&QWebSocket::error), this,
                   [this, socket](QAbstractSocket::SocketError) { fail(socket, socket->errorString()); });
  const QUrl url = connectionUrl(options_);
  qCInfo(lcLiveUpdates) << "connecting to" << redactedUrl(url);
  awaitingPong_ = false;
  watchdog_.start(options_.pongTimeout);
  socket->open(url);
}

void PusherClient::handleText(const QString& text) {
  const std::optional<PusherMessage> message = PusherMessage::parse(text);
  if (!message) {
    qCWarning(lcLiveUpdates) << "ignoring a frame that is not a protocol message";
    return;
  }
  if (connected_) {
    // Any frame proves the line alive.
    awaitingPong_ = false;
    watchdog_.start(activityTimeout_);
  }
  const QString& event = message->event;
  if (event == pusher::kConnectionEstablished) {
    handleEstablished(*message);
  } else if (event == pusher::kPing) {
    send(PusherMessage::connectionEvent(pusher::kPong.toString()));
  } else if (event == pusher::kError) {
    const QJsonObject error = message->dataObject().value_or(QJsonObject());
    qCWarning(lcLiveUpdates) << "server error" << error.value(u"code").toInt()
                             << error.value(u"message").toString();
  } else if (event == pusher::kSubscriptionSucceeded) {
    if (channels_.contains(message->channel)) {
      Q_EMIT subscriptionSucceeded(message->channel);
    }
  } else if (!event.startsWith(pusher::kPrefix) && !event.startsWith(pusher::kInternalPrefix) &&
             channels_.contains(message->channel)) {
    Q_EMIT eventReceived(message->channel, event, message->dataText());
  }
}

void PusherClient::handleEstablished(const PusherMessage& message) {
  const QJsonObject data = message.dataObject().value_or(QJsonObject());
  const QString socketId = data.value(u"socket_id").toString();
  if (socketId.isEmpty()) {
    fail(socket_, QStringLiteral("handshake without a socket id"));
    return;
  }
  socketId_ = socketId;
  connected_ = true;
  const int serverTimeout = data.value(u"activity_timeout").toInt();
  activityTimeout_ = serverTimeout > 0 ? std::min(options_.activityTimeout,
                                                  std::chrono::milliseconds(serverTimeout * 1000LL))
                                       : options_.activityTimeout;
  watchdog_.start(activityTimeout_);
  qCInfo(lcLiveUpdates) << "connected as" << socketId_;
  for (const QString& channel : std::as_const(channels_)) {
    sendSubscription(pusher::kSubscribe, channel);
  }
  Q_EMIT connectionEstablished(socketId_);
}

void PusherClient::handleWatchdog() {
  if (!connected_) {
    fail(socket_, QStringLiteral("no handshake in time"));
  } else if (awaitingPong_) {
    fail(socket_, QStringLiteral("no answer to ping"));
  } else {
    awaitingPong_ = true;
    send(PusherMessage::connectionEvent(pusher::kPing.toString()));
    watchdog_.start(options_.pongTimeout);
  }
}

void PusherClient::fail(QWebSocket* socket, const QString& reason) {
  if (disposed_ || socket == nullptr || socket != socket_) {
    return; // a late signal of a socket already given up
  }
  qCWarning(lcLiveUpdates) << "connection lost:" << reason << "- reconnecting in"
                           << options_.reconnectDelay.count() << "ms";
  dropSocket();
  reconnectTimer_.start(options_.reconnectDelay);
  Q_EMIT connectionLost(reason);
}

void PusherClient::dropSocket() {
  watchdog_.stop();
  connected_ = false;
  awaitingPong_ = false;
  socketId_.clear();
  if (socket_) {
    socket_->disconnect(this);
    socket_->abort();
    socket_->deleteLater();
    socket_.clear();
  }
}

void PusherClient::send(const PusherMessage& message) {
  if (socket_) {
    socket_->sendTextMessage(message.toText());
  }
}

void PusherClient::sendSubscription(QStringView event, const QString& channel) {
  send(PusherMessage::connectionEvent(event.toString(), QJsonObject{{QStringLiteral("channel"), channel}}));
}
