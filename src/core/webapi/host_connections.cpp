#include "core/webapi/host_connections.h"

#include <QNetworkAccessManager>

namespace {

std::shared_ptr<QNetworkAccessManager> freshNetwork() {
  // Deleted on a later turn: the last exchange lets go of it inside one of its replies' signals.
  return {new QNetworkAccessManager, [](QNetworkAccessManager* network) { network->deleteLater(); }};
}

} // namespace

HostConnections::HostConnections(QSslConfiguration trust)
    : trust_(std::move(trust)), network_(freshNetwork()) {}

void HostConnections::replaceStalled(const std::shared_ptr<QNetworkAccessManager>& stalled) {
  if (stalled == network_) {
    network_ = freshNetwork();
  }
}
