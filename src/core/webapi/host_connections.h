#pragma once

#include "core/webapi/connection_queue.h"

#include <QSslConfiguration>

#include <memory>

class QNetworkAccessManager;

// The connections of one host as the network stack keeps them (sockets and TLS sessions, all
// verified with one trust setting), and the queue in front of them.
class HostConnections {
public:
  // Qt's HTTP/1.1 stack opens this many connections to one host.
  static constexpr int kConnectionsPerHost = 6;

  explicit HostConnections(QSslConfiguration trust);
  HostConnections(const HostConnections&) = delete;
  HostConnections& operator=(const HostConnections&) = delete;

  ConnectionQueue& queue() { return queue_; }
  const QSslConfiguration& trust() const { return trust_; }
  std::shared_ptr<QNetworkAccessManager> network() const { return network_; }
  // After a time-out on `stalled` that may have been a stalled connect: later requests go over fresh
  // connections, and the stalled one goes once its last exchange has ended. A network already
  // replaced stays replaced.
  void replaceStalled(const std::shared_ptr<QNetworkAccessManager>& stalled);

private:
  QSslConfiguration trust_;
  std::shared_ptr<QNetworkAccessManager> network_;
  ConnectionQueue queue_{kConnectionsPerHost};
};
