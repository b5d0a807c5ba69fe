#pragma once

#include "core/webapi/host_connections.h"

#include <QHash>
#include <QString>
#include <QUrl>

#include <memory>

// The connections of the web clients, one HostConnections per host (scheme, host and port): a
// request goes out on a connection already open to its host. They are kept per trust setting too,
// because the network stack reuses a connection it verified once whatever the next request asks:
// a request whose trust differs from the one a host's connections were verified with gets
// connections of its own.
class ConnectionPool {
public:
  std::shared_ptr<HostConnections> forUrl(const QUrl& url);
  // Ends the waits of this owner in every host's queue.
  void withdraw(const void* owner);

private:
  void dropUnused();

  QHash<QString, std::shared_ptr<HostConnections>> hosts_;
};
