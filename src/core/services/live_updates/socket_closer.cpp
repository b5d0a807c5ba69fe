/*
 * Hands an open socket to a closer that lives on the heap, sends a ping and starts a timer. The
 * pong leads to the close handshake; the disconnection or the timer, whichever comes first, leads
 * to finish().
 */
#include "core/services/live_updates/socket_closer.h"

#include "core/services/live_updates/pusher_message.h"

#include <QWebSocket>

void SocketCloser::close(QWebSocket* socket, std::chrono::milliseconds bound,
                         QWebSocketProtocol::CloseCode code) {
  // A ping needs an open connection, so a socket in another state is dropped without a handshake.
  if (socket->state() != QAbstractSocket::ConnectedState) {
    socket->abort();
    socket->deleteLater();
    return;
  }
  // Parented to nothing: it outlives whoever disposed the connection, and deletes itself.
  new SocketCloser(socket, bound, code);
}

SocketCloser::SocketCloser(QWebSocket* socket, std::chrono::milliseconds bound,
                           QWebSocketProtocol::CloseCode code)
    : socket_(socket), code_(code) {
  // As a child, the socket is deleted with the closer, so finish() deletes only the closer.
  socket_->setParent(this);
  QObject::connect(socket_, &QWebSocket::textMessageReceived, this, &SocketCloser::handleText);
  QObject::connect(socket_, &QWebSocket::disconnected, this, &SocketCloser::finish);
  bound_.setSingleShot(true);
  QObject::connect(&bound_, &QTimer::timeout, this, &SocketCloser::finish);
  bound_.start(bound);
  socket_->sendTextMessage(PusherMessage::connectionEvent(pusher::kPing.toString()).toText());
}

void SocketCloser::handleText(const QString& text) {
  const std::optional<PusherMessage> message = PusherMessage::parse(text);
  if (message && message->event == pusher::kPong) {
    // A second pong must not start the close again.
    QObject::disconnect(socket_, &QWebSocket::textMessageReceived, this, &SocketCloser::handleText);
    socket_->close(code_);
  }
}

void SocketCloser::finish() {
  bound_.stop();
  // Cut before abort(), which can emit disconnected and would enter finish() again.
  socket_->disconnect(this);
  socket_->abort();
  // Possibly inside the socket's own signal.
  deleteLater();
}
