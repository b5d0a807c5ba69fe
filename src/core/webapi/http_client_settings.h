#pragma once

#include <QList>
#include <QtGlobal>

#include <chrono>

// The web client's waits and bounds. The product uses the defaults; tests shorten them.
struct HttpClientSettings {
  // Until a request with a body is on an open connection. One without a body has the receive bound
  // alone: the network stack does not tell when it sends one over a connection it kept open.
  std::chrono::milliseconds connectTimeout = std::chrono::seconds(20);
  // Longest silence of the server once the request is on an open connection, or from its hand-over
  // when the network stack cannot tell that.
  std::chrono::milliseconds receiveTimeout = std::chrono::seconds(30);
  // Longest time one attempt may take, handshake to the last byte of the answer, however steadily
  // the bytes come.
  std::chrono::milliseconds attemptDeadline = std::chrono::seconds(120);
  // The largest answer kept in memory; the biggest real JSON answers are a few hundred kilobytes.
  qint64 maxAnswerBytes = 16 * 1024 * 1024;
  // The largest download kept in memory before it is written (ticket documents).
  qint64 maxDownloadBytes = 32 * 1024 * 1024;
  // One wait before each retry; their number is the number of retries.
  QList<std::chrono::milliseconds> retryDelays{std::chrono::seconds(1), std::chrono::seconds(3),
                                               std::chrono::seconds(5)};
};
