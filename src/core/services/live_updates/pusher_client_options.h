#pragma once

#include <QString>

#include <chrono>

// Where and how a Pusher Channels connection is made. The waits default to the protocol's usual
// values; tests shorten them.
struct PusherClientOptions {
  QString host;
  int port = 443;
  QString appKey;
  bool secure = true; // wss; plain ws only where a test serves without TLS
  std::chrono::milliseconds reconnectDelay = std::chrono::seconds(1);
  // Upper bound of the quiet time before the client checks the line with a ping; the server's
  // activity_timeout lowers it.
  std::chrono::milliseconds activityTimeout = std::chrono::seconds(120);
  // How long the client waits for the connection handshake, and for any answer to its ping.
  std::chrono::milliseconds pongTimeout = std::chrono::seconds(30);
};
