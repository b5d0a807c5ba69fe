#include "core/webapi/http_exchange.h"

#include "core/foundation/redaction.h"
#include "core/webapi/one_shot_body.h"

#include <QCoro/QCoroNetworkReply>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSslError>
#include <QTimer>

namespace {

QString seconds(std::chrono::milliseconds duration) {
  return QString::number(static_cast<double>(duration.count()) / 1000.0);
}

bool isConnectionError(QNetworkReply::NetworkError error) {
  switch (error) {
  case QNetworkReply::ConnectionRefusedError:
  case QNetworkReply::RemoteHostClosedError:
  case QNetworkReply::HostNotFoundError:
  case QNetworkReply::TemporaryNetworkFailureError:
  case QNetworkReply::NetworkSessionFailedError:
  case QNetworkReply::UnknownNetworkError:
  case QNetworkReply::ProxyConnectionRefusedError:
  case QNetworkReply::ProxyConnectionClosedError:
  case QNetworkReply::ProxyNotFoundError:
  case QNetworkReply::ProxyTimeoutError:
    return true;
  default:
    return false;
  }
}

// Qt's words for a failure may quote the address; its query can carry the panel secret, and the text
// ends up in logs and error titles.
QString clientMessage(const QNetworkReply& reply) {
  QString message = reply.errorString();
  for (const auto format : {QUrl::FullyEncoded, QUrl::PrettyDecoded}) {
    message.replace(reply.url().toString(format), redactedUrl(reply.url()));
  }
  return message;
}

} // namespace

HttpExchange::HttpExchange(QNetworkAccessManager& network, const HttpClientSettings& settings)
    : network_(network), settings_(settings) {}

QCoro::Task<ExchangeOutcome> HttpExchange::run(const ExchangeRequest& request) {
  QNetworkReply* reply = send(request);
  reply_ = reply;
  watch(reply);
  if (!reply->isFinished()) {
    co_await reply;
  }
  ExchangeOutcome outcome = outcomeOf(reply);
  reply->deleteLater();
  co_return outcome;
}

void HttpExchange::cancel() {
  abortFor(TransportFailure::cancel);
}

QNetworkReply* HttpExchange::send(const ExchangeRequest& request) {
  QNetworkRequest networkRequest(request.url);
  // HTTP/1.1, the protocol whose time-outs and re-sending this exchange is built and tested for.
  networkRequest.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
  networkRequest.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                              request.sameOriginRedirectsOnly ? QNetworkRequest::SameOriginRedirectPolicy
                                                              : QNetworkRequest::NoLessSafeRedirectPolicy);
  for (const auto& [name, value] : request.headers) {
    networkRequest.setRawHeader(name, value);
  }
  const QByteArray body = request.body.value_or(QByteArray());
  switch (request.method) {
  case HttpMethod::get:
  case HttpMethod::download:
    return network_.get(networkRequest);
  case HttpMethod::delete_:
    return network_.deleteResource(networkRequest);
  case HttpMethod::post:
  case HttpMethod::patch:
    return sendOnce(networkRequest, request.method == HttpMethod::post ? "POST" : "PATCH", body);
  case HttpMethod::put:
    return network_.put(networkRequest, body);
  }
  return network_.get(networkRequest);
}

QNetworkReply* HttpExchange::sendOnce(QNetworkRequest request, const QByteArray& verb,
                                      const QByteArray& body) {
  request.setHeader(QNetworkRequest::ContentLengthHeader, body.size());
  request.setAttribute(QNetworkRequest::DoNotBufferUploadDataAttribute, true);
  auto* device = new OneShotBody(body);
  QNetworkReply* reply = network_.sendCustomRequest(request, verb, device);
  device->setParent(reply);
  return reply;
}

void HttpExchange::watch(QNetworkReply* reply) {
  auto* connectTimer = new QTimer(reply);
  auto* receiveTimer = new QTimer(reply);
  for (QTimer* timer : {connectTimer, receiveTimer}) {
    timer->setSingleShot(true);
    timer->setTimerType(Qt::PreciseTimer);
  }
  connect(connectTimer, &QTimer::timeout, this, [this] { abortFor(TransportFailure::connectionTimeout); });
  connect(receiveTimer, &QTimer::timeout, this, [this] { abortFor(TransportFailure::receiveTimeout); });

  // The connect phase ends once the connection is encrypted (or reused) and the request can go out;
  // from then on the server may stay silent for at most the receive time-out at a time.
  const auto connected = [connectTimer, receiveTimer, this] {
    connectTimer->stop();
    receiveTimer->start(settings_.receiveTimeout);
  };
  connect(reply, &QNetworkReply::encrypted, receiveTimer, connected);
  connect(reply, &QNetworkReply::requestSent, receiveTimer, connected);
  connect(reply, &QNetworkReply::uploadProgress, receiveTimer, [connected](qint64 sent, qint64) {
    if (sent > 0) {
      connected();
    }
  });
  connect(reply, &QNetworkReply::downloadProgress, receiveTimer,
          [receiveTimer, this] { receiveTimer->start(settings_.receiveTimeout); });
  connect(reply, &QNetworkReply::sslErrors, this, [this] { sawTlsErrors_ = true; });
  connectTimer->start(settings_.connectTimeout);
}

void HttpExchange::abortFor(TransportFailure reason) {
  if (!reply_ || reply_->isFinished()) {
    return;
  }
  if (!abortReason_) {
    abortReason_ = reason;
  }
  reply_->abort();
}

ExchangeOutcome HttpExchange::outcomeOf(QNetworkReply* reply) const {
  ExchangeOutcome outcome;
  const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
  if (status.isValid() && !abortReason_) {
    outcome.status = status.toInt();
  }
  if (reply->isOpen()) {
    outcome.body = reply->readAll();
  }
  outcome.contentType = reply->header(QNetworkRequest::ContentTypeHeader).toByteArray();

  const QNetworkReply::NetworkError error = reply->error();
  if (abortReason_) {
    outcome.failure = *abortReason_;
    switch (*abortReason_) {
    case TransportFailure::connectionTimeout:
      outcome.message =
          QStringLiteral("The connection took longer than %1 s.").arg(seconds(settings_.connectTimeout));
      outcome.neverReachedServer = true;
      break;
    case TransportFailure::receiveTimeout:
      outcome.message =
          QStringLiteral("The server did not answer within %1 s.").arg(seconds(settings_.receiveTimeout));
      break;
    default:
      outcome.message = QStringLiteral("The request was cancelled.");
      break;
    }
  } else if (error == QNetworkReply::NoError) {
    if (outcome.status && (*outcome.status < 200 || *outcome.status > 299)) {
      outcome.failure = TransportFailure::badResponse;
      outcome.message = QStringLiteral("The server answered with status %1.").arg(*outcome.status);
    }
  } else if (outcome.status) {
    outcome.failure = TransportFailure::badResponse;
    outcome.message = QStringLiteral("The server answered with status %1.").arg(*outcome.status);
  } else if (error == QNetworkReply::SslHandshakeFailedError || sawTlsErrors_) {
    outcome.failure = TransportFailure::badCertificate;
    outcome.message = QStringLiteral("The server's certificate was refused: ") + clientMessage(*reply);
    outcome.neverReachedServer = true;
  } else if (error == QNetworkReply::OperationCanceledError) {
    outcome.failure = TransportFailure::cancel;
    outcome.message = QStringLiteral("The request was cancelled.");
  } else if (error == QNetworkReply::ContentReSendError) {
    // The connection closed before any answer and the body refused a second sending.
    outcome.failure = TransportFailure::connectionError;
    outcome.message = QStringLiteral("The connection closed before the server answered.");
  } else if (isConnectionError(error)) {
    outcome.failure = TransportFailure::connectionError;
    outcome.message = clientMessage(*reply);
    outcome.neverReachedServer =
        error == QNetworkReply::HostNotFoundError || error == QNetworkReply::ConnectionRefusedError;
  } else {
    outcome.failure = TransportFailure::unknown;
    outcome.message = clientMessage(*reply);
  }
  return outcome;
}
