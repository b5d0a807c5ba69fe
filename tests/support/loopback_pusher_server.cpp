/*
 * Passes accepted sockets on to the channels, which then own them.
 */
#include "support/loopback_pusher_server.h"

#include <QWebSocket>

LoopbackPusherServer::LoopbackPusherServer(QObject* parent)
    : QObject(parent), server_(QStringLiteral("fake-pusher"), QWebSocketServer::NonSecureMode) {
  QObject::connect(&server_, &QWebSocketServer::newConnection, this, [this] {
    // Drains the queue, as several connections may be waiting.
    while (server_.hasPendingConnections()) {
      channels_.accept(std::unique_ptr<QWebSocket>(server_.nextPendingConnection()));
    }
  });
}

bool LoopbackPusherServer::listen() {
  // Port 0 lets the system choose a free one; port() tells which.
  return server_.listen(QHostAddress::LocalHost, 0);
}
