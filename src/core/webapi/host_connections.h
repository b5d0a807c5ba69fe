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
  // After a connect time-out on `stalled`: later requests go over fresh connections, and the
  // stalled one goes once its last exchange has ended. A network already replaced stays replaced.
  void replaceStalled(const std::shared_ptr<QNetworkAccessManager>& stalled);

  // The network stack tells nothing when it sends a request over a connection it kept open, so the
  // host counts them: an answer read whole leaves its connection open and idle, and the next
  // request handed over takes it. True when one was left for this request.
  bool takeIdleConnection();
  // An exchange on `network` read its answer whole, and the server did not close the connection.
  void leaveIdle(const std::shared_ptr<QNetworkAccessManager>& network);

private:
  QSslConfiguration trust_;
  std::shared_ptr<QNetworkAccessManager> network_;
  int idleConnections_ = 0;
  ConnectionQueue queue_{kConnectionsPerHost};
};
