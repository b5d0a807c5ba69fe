#pragma once

#include "core/domain/error/transport_failure.h"
#include "core/webapi/http_client_settings.h"
#include "core/webapi/http_method.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSslConfiguration>
#include <QString>
#include <QTimer>
#include <QUrl>

#include <QCoro/QCoroTask>

#include <memory>
#include <optional>
#include <utility>

class OneShotBody;
class QNetworkAccessManager;
class QNetworkRequest;
class QNetworkReply;

struct ExchangeRequest {
  HttpMethod method = HttpMethod::get;
  QUrl url;
  QList<std::pair<QByteArray, QByteArray>> headers;
  std::optional<QByteArray> body;
};

struct ExchangeOutcome {
  std::optional<int> status;
  QByteArray body;
  QByteArray contentType;
  std::optional<TransportFailure> failure;
  // The client's words for the failure; they become an error title when the body says nothing.
  QString message;
  // True when the request certainly never left this machine (lookup failed, connection refused, TLS
  // handshake refused, or its body never taken by the stack), so even a POST may be sent again.
  bool neverReachedServer = false;
  // True when the answer is unusable however often it is asked for: larger than the limit, or a
  // redirect away from the request's own https origin.
  bool refused = false;
  // True when the attempt timed out before the network stack told that the request was on an open
  // connection: a connect may be what stalled, and later requests must not wait on it.
  bool connectMayHaveStalled = false;
};

// One attempt of one request: exactly one send (the HTTP stack never repeats it on its own), with
// its connect, silence and whole-attempt timers and a bound on the answer's size. Redirects are
// followed only within the request's https origin.
class HttpExchange : public QObject {
  Q_OBJECT
public:
  // Every request of the exchange is verified with `trust`: the one the network's connections were
  // made with, which is the process's own unless the network was made for another.
  HttpExchange(std::shared_ptr<QNetworkAccessManager> network, const HttpClientSettings& settings,
               QSslConfiguration trust = QSslConfiguration::defaultConfiguration());

  QCoro::Task<ExchangeOutcome> run(ExchangeRequest request);
  // Aborts the running attempt; it ends as a cancellation.
  void cancel();

private:
  enum class Abort { connectTimeout, silence, deadline, tooLarge, cancel };

  QNetworkReply* send(const ExchangeRequest& request, OneShotBody* body);
  void watch(QNetworkReply* reply, OneShotBody* body);
  void take(QNetworkReply* reply);
  void abortFor(Abort reason);
  ExchangeOutcome outcomeOf(QNetworkReply* reply);
  ExchangeOutcome abortedOutcome(Abort reason) const;

  std::shared_ptr<QNetworkAccessManager> network_;
  QSslConfiguration trust_;
  HttpClientSettings settings_;
  qint64 sizeLimit_ = 0;
  QTimer deadline_;
  QPointer<QNetworkReply> reply_;
  QByteArray body_;
  std::optional<Abort> abortReason_;
  bool sawTlsErrors_ = false;
  // The stack told that the request is on an open connection.
  bool onConnection_ = false;
  // The request has a body that the stack has not taken yet: nothing of it has left.
  bool bodyPending_ = false;
};
