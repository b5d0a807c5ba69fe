#pragma once

#include "core/domain/error/transport_failure.h"
#include "core/webapi/http_client_settings.h"
#include "core/webapi/http_method.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>

#include <QCoro/QCoroTask>

#include <optional>
#include <utility>

class QNetworkAccessManager;
class QNetworkRequest;
class QNetworkReply;

struct ExchangeRequest {
  HttpMethod method = HttpMethod::get;
  QUrl url;
  QList<std::pair<QByteArray, QByteArray>> headers;
  std::optional<QByteArray> body;
  // Redirects to another origin are followed only by requests that carry no token.
  bool sameOriginRedirectsOnly = true;
};

struct ExchangeOutcome {
  std::optional<int> status;
  QByteArray body;
  QByteArray contentType;
  std::optional<TransportFailure> failure;
  // The client's words for the failure; they become an error title when the body says nothing.
  QString message;
  // True when the request certainly never left this machine (lookup failed, connection refused,
  // connect time-out, TLS handshake refused), so even a POST may be sent again.
  bool neverReachedServer = false;
};

// One attempt of one request, with its own connect and receive timers.
class HttpExchange : public QObject {
  Q_OBJECT
public:
  HttpExchange(QNetworkAccessManager& network, const HttpClientSettings& settings);

  QCoro::Task<ExchangeOutcome> run(const ExchangeRequest& request);
  // Aborts the running attempt; it ends as a cancellation.
  void cancel();

private:
  QNetworkReply* send(const ExchangeRequest& request);
  // POST and PATCH go with a body the HTTP stack cannot send a second time.
  QNetworkReply* sendOnce(QNetworkRequest request, const QByteArray& verb, const QByteArray& body);
  void watch(QNetworkReply* reply);
  void abortFor(TransportFailure reason);
  ExchangeOutcome outcomeOf(QNetworkReply* reply) const;

  QNetworkAccessManager& network_;
  HttpClientSettings settings_;
  QPointer<QNetworkReply> reply_;
  std::optional<TransportFailure> abortReason_;
  bool sawTlsErrors_ = false;
};
