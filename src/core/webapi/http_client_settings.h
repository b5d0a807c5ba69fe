#pragma once

#include <QList>

#include <chrono>

// The web client's waits. The product uses the defaults; tests shorten them.
struct HttpClientSettings {
  // Until the TLS handshake is done and the request can go out.
  std::chrono::milliseconds connectTimeout = std::chrono::seconds(20);
  // Longest silence of the server once the request went out.
  std::chrono::milliseconds receiveTimeout = std::chrono::seconds(30);
  // One wait before each retry; their number is the number of retries.
  QList<std::chrono::milliseconds> retryDelays{std::chrono::seconds(1), std::chrono::seconds(3),
                                               std::chrono::seconds(5)};
};
