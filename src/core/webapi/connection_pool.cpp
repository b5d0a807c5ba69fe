#include "core/webapi/connection_pool.h"

namespace {

// Hosts the terminal talks to: its API, file downloads, option lists. Beyond this many, those that
// nothing uses are let go.
constexpr qsizetype kHostsKept = 16;

QString hostKey(const QUrl& url) {
  return QStringLiteral("%1://%2:%3")
      .arg(url.scheme().toLower(), url.host().toLower())
      .arg(url.port(url.scheme() == u"http" ? 80 : 443));
}

} // namespace

std::shared_ptr<HostConnections> ConnectionPool::forUrl(const QUrl& url) {
  const QString key = hostKey(url);
  const QSslConfiguration trust = QSslConfiguration::defaultConfiguration();
  std::shared_ptr<HostConnections>& connections = hosts_[key];
  if (!connections || connections->trust() != trust) {
    // Requests already under way keep the connections they have.
    connections = std::make_shared<HostConnections>(trust);
  }
  std::shared_ptr<HostConnections> found = connections;
  if (hosts_.size() > kHostsKept) {
    dropUnused();
  }
  return found;
}

void ConnectionPool::withdraw(const void* owner) {
  for (const auto& connections : std::as_const(hosts_)) {
    connections->queue().withdraw(owner);
  }
}

void ConnectionPool::dropUnused() {
  hosts_.removeIf([](const auto& entry) { return entry.value().use_count() == 1; });
}
