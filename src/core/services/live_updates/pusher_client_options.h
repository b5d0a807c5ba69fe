#pragma once

#include "core/services/live_updates/reconnect_backoff.h"

#include <QString>

#include <chrono>

// Where and how a Pusher Channels connection is made. The waits default to the protocol's usual
// values; tests shorten them.
struct PusherClientOptions {
  QString host;
  int port = 443;
  QString appKey;
  bool secure = true; // wss; plain ws only where a test serves without TLS
  ReconnectPauses reconnectPauses;
  // Upper bound of the quiet time before the client checks the line with a ping; the server's
  // activity_timeout lowers it.
  std::chrono::milliseconds activityTimeout = std::chrono::seconds(120);
  // How long the client waits for the connection handshake, and for any answer to its ping.
  std::chrono::milliseconds pongTimeout = std::chrono::seconds(30);
  // How long a disposed connection may take for the closing handshake before it is cut.
  std::chrono::milliseconds closeTimeout = std::chrono::seconds(2);
  // A message larger than this cannot fill the memory of the terminal: the connection is closed in
  // order with 1009 (message too big) and tried again after a back-off. A panel document is far
  // below it. Their number is not bounded: a burst of events is a real change of many panels, and
  // every one of them counts.
  qint64 maxMessageSize = 1024 * 1024;
};
