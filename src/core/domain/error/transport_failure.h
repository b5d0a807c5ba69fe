#pragma once

// How an HTTP exchange failed, as the web client classifies it (it maps QNetworkReply errors onto
// these). `badResponse` is an answer with an error status; `unknown` is anything else.
enum class TransportFailure {
  connectionTimeout,
  sendTimeout,
  receiveTimeout,
  badCertificate,
  badResponse,
  cancel,
  connectionError,
  unknown,
};
