#include "core/services/live_updates/pusher_client.h"

#include "core/foundation/logging.h"
#include "core/foundation/redaction.h"
#include "core/services/live_updates/socket_closer.h"

#include <QJsonObject>
#include <QUrlQuery>
#include <QWebSocket>

#include <algorithm>

using namespace std::chrono_literals;

namespace {
// Server texts are kept and logged only this long: a hostile server must not fill the log.
constexpr qsizetype kLoggedTextLength = 200;
// The socket hands a message on only once it is whole, and cuts one beyond its own limit without
// a closing handshake, so the server never learns why. Its limit stays this far above the client's
// bound: the client ends an oversized message itself, in order, and what the socket may buffer is
// still bounded.
constexpr quint64 kSocketLimitFactor = 4;
} // namespace

PusherClient::PusherClient(PusherClientOptions options, QObject* parent)
    : QObject(parent), options_(std::move(options)), activityTimeout_(options_.activityTimeout),
      backoff_(options_.reconnectPauses) {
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
  if (disposed_ || socket_ || reconnectTimer_.isActive() || options_.appKey.isEmpty()) {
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
  // What was sent last (an unsubscribe) leaves before the close frame, and the server's answer is
  // awaited by the closer: cutting the line here would reset it, losing both.
  dropSocket(QWebSocketProtocol::CloseCodeNormal);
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
  const quint64 socketLimit = kSocketLimitFactor * static_cast<quint64>(options_.maxMessageSize);
  socket->setMaxAllowedIncomingFrameSize(socketLimit);
  socket->setMaxAllowedIncomingMessageSize(socketLimit);
  messageBytes_ = 0;
  // Connected before open(): a frame that comes with the handshake is lost otherwise. The protocol
  // has no binary frames; they are bounded by the size limit like every message, and ignored.
  QObject::connect(socket, &QWebSocket::textFrameReceived, this,
                   [this](const QString& frame, bool isLastFrame) {
                     countFrame(QStringView(frame).toUtf8().size(), isLastFrame);
                   });
  QObject::connect(
      socket, &QWebSocket::binaryFrameReceived, this,
      [this](const QByteArray& frame, bool isLastFrame) { countFrame(frame.size(), isLastFrame); });
  QObject::connect(socket, &QWebSocket::textMessageReceived, this, &PusherClient::handleText);
  QObject::connect(socket, &QWebSocket::disconnected, this,
                   [this, socket] { failClosed(socket, QStringLiteral("connection closed")); });
  QObject::connect(
      socket, qOverload<QAbstractSocket::SocketError>(&QWebSocket::error), this,
      [this, socket](QAbstractSocket::SocketError) { failClosed(socket, socket->errorString()); });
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
    handleError(*message);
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
  if (connected_) {
    return; // one handshake per connection; a repeated one would subscribe again
  }
  const QJsonObject data = message.dataObject().value_or(QJsonObject());
  const QString socketId = data.value(u"socket_id").toString();
  if (socketId.isEmpty()) {
    fail(socket_, QStringLiteral("handshake without a socket id"));
    return;
  }
  socketId_ = socketId.left(kLoggedTextLength);
  connected_ = true;
  backoff_.reset();
  // Whole seconds as the protocol says; none, zero, negative, fractional or out of range keeps
  // the client's own, and a larger one never lengthens it.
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

void PusherClient::handleError(const PusherMessage& message) {
  const QJsonObject error = message.dataObject().value_or(QJsonObject());
  const QJsonValue code = error.value(u"code");
  qCWarning(lcLiveUpdates) << "server error" << code.toInt()
                           << error.value(u"message").toString().left(kLoggedTextLength);
  // 4000-4299 end the connection (the server closes it next); other errors leave it open.
  const int number = code.toInt();
  if (number >= 4000 && number <= 4299) {
    fail(socket_, QStringLiteral("server error %1").arg(number), ReconnectBackoff::reasonForCode(number));
  }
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

// Frames come before the message they make up, so an oversized message is refused before it is
// handled: the server is told why (1009), and the client comes back after a back-off.
void PusherClient::countFrame(qint64 bytes, bool isLastFrame) {
  messageBytes_ += bytes;
  if (messageBytes_ > options_.maxMessageSize) {
    fail(socket_, QStringLiteral("message too large"), ReconnectBackoff::Reason::backoff,
         QWebSocketProtocol::CloseCodeTooMuchData);
  } else if (isLastFrame) {
    messageBytes_ = 0;
  }
}

void PusherClient::failClosed(QWebSocket* socket, const QString& reason) {
  if (socket == nullptr) {
    return;
  }
  // The code of the server's close frame, if one came; a message beyond the socket's own limit is
  // closed by the socket with "too much data".
  const int code = socket->closeCode();
  if (code == QWebSocketProtocol::CloseCodeTooMuchData) {
    fail(socket, QStringLiteral("message too large"), ReconnectBackoff::Reason::backoff);
  } else if (code >= 4000) {
    fail(socket, reason + QStringLiteral(" with code %1").arg(code), ReconnectBackoff::reasonForCode(code));
  } else {
    fail(socket, reason);
  }
}

void PusherClient::fail(QWebSocket* socket, const QString& reason, ReconnectBackoff::Reason kind,
                        std::optional<QWebSocketProtocol::CloseCode> closeCode) {
  if (disposed_ || socket == nullptr || socket != socket_) {
    return; // a late signal of a socket already given up
  }
  const std::chrono::milliseconds pause = backoff_.next(kind);
  qCWarning(lcLiveUpdates) << "connection lost:" << reason << "- reconnecting in" << pause.count() << "ms";
  dropSocket(closeCode);
  reconnectTimer_.start(pause);
  Q_EMIT connectionLost(reason, pause);
}

void PusherClient::dropSocket(std::optional<QWebSocketProtocol::CloseCode> closeCode) {
  watchdog_.stop();
  connected_ = false;
  awaitingPong_ = false;
  socketId_.clear();
  if (QWebSocket* socket = socket_.data()) {
    socket_.clear();
    socket->disconnect(this);
    if (closeCode) {
      SocketCloser::close(socket, options_.closeTimeout, *closeCode);
    } else {
      socket->abort();
      socket->deleteLater();
    }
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
