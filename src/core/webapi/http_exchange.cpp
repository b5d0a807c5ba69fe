#include "core/webapi/http_exchange.h"

#include "core/foundation/redaction.h"
#include "core/webapi/one_shot_body.h"

#include <QCoro/QCoroNetworkReply>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSslError>

namespace {

// More hops than any real server needs; a loop ends here.
constexpr int kMaxRedirects = 5;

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

bool isRedirect(const ExchangeOutcome& outcome) {
  return outcome.status && *outcome.status >= 300 && *outcome.status <= 399;
}

bool sameHttpsOrigin(const QUrl& from, const QUrl& to) {
  return to.scheme() == QStringLiteral("https") && from.scheme() == to.scheme() &&
         from.host().compare(to.host(), Qt::CaseInsensitive) == 0 && from.port(443) == to.port(443);
}

// 307 and 308 repeat the request as it was; the others continue with a GET, as browsers do.
ExchangeRequest redirected(ExchangeRequest request, const QUrl& target, int status) {
  request.url = target;
  if (status != 307 && status != 308) {
    request.method = HttpMethod::get;
    request.body.reset();
    request.headers.removeIf([](const auto& header) { return header.first.toLower() == "content-type"; });
  }
  return request;
}

ExchangeOutcome refusal(const QString& message) {
  ExchangeOutcome outcome;
  outcome.failure = TransportFailure::unknown;
  outcome.message = message;
  outcome.refused = true;
  return outcome;
}

// Qt's words for a failure may quote the address; its query can carry the panel secret, and the text
// ends up in logs and error titles.
QString clientMessage(const QNetworkReply& reply) {
  QString message = reply.errorString();
  for (const auto format : {QUrl::FullyEncoded, QUrl::PrettyDecoded}) {
    message.replace(reply.url().toString(format), redactedUrl(reply.url()));
  }
  return redactedText(message);
}

} // namespace

HttpExchange::HttpExchange(std::shared_ptr<QNetworkAccessManager> network, const HttpClientSettings& settings,
                           QSslConfiguration trust)
    : network_(std::move(network)), trust_(std::move(trust)), settings_(settings) {
  deadline_.setSingleShot(true);
  deadline_.setTimerType(Qt::PreciseTimer);
  connect(&deadline_, &QTimer::timeout, this, [this] { abortFor(Abort::deadline); });
}

QCoro::Task<ExchangeOutcome> HttpExchange::run(ExchangeRequest request) {
  sizeLimit_ = request.method == HttpMethod::download ? settings_.maxDownloadBytes : settings_.maxAnswerBytes;
  deadline_.start(settings_.attemptDeadline);
  for (int hop = 0;; ++hop) {
    auto* body = new OneShotBody(request.body.value_or(QByteArray()));
    QNetworkReply* reply = send(request, body);
    reply_ = reply;
    watch(reply, body);
    if (!reply->isFinished()) {
      co_await reply;
    }
    ExchangeOutcome outcome = outcomeOf(reply);
    const bool hasTarget = reply->hasRawHeader("Location");
    const QUrl target = request.url.resolved(QUrl::fromEncoded(reply->rawHeader("Location")));
    reply->deleteLater();
    if (!isRedirect(outcome) || outcome.refused) {
      co_return outcome;
    }
    if (!hasTarget || !sameHttpsOrigin(request.url, target) || hop >= kMaxRedirects) {
      // A token or a visitor's data must not follow the server's word to another host.
      co_return refusal(QStringLiteral("The server redirected to %1, which the terminal does not follow.")
                            .arg(redactedUrl(target)));
    }
    request = redirected(std::move(request), target, *outcome.status);
  }
}

void HttpExchange::cancel() {
  abortFor(Abort::cancel);
}

QNetworkReply* HttpExchange::send(const ExchangeRequest& request, OneShotBody* body) {
  QNetworkRequest networkRequest(request.url);
  networkRequest.setSslConfiguration(trust_);
  // HTTP/1.1, the protocol whose time-outs and re-sending this exchange is built and tested for.
  networkRequest.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
  networkRequest.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                              QNetworkRequest::ManualRedirectPolicy);
  for (const auto& [name, value] : request.headers) {
    networkRequest.setRawHeader(name, value);
  }
  // Every request goes with a body that cannot be rewound, empty for a GET or DELETE: when a
  // connection closes before an answer, the HTTP stack would otherwise send the request again by
  // itself, unseen by the retry policy. Without a length the stack would buffer the body, which
  // makes it rewindable again.
  networkRequest.setHeader(QNetworkRequest::ContentLengthHeader, body->size());
  networkRequest.setAttribute(QNetworkRequest::DoNotBufferUploadDataAttribute, true);
  QNetworkReply* reply = network_->sendCustomRequest(networkRequest, methodName(request.method), body);
  body->setParent(reply);
  return reply;
}

void HttpExchange::watch(QNetworkReply* reply, OneShotBody* body) {
  auto* connectTimer = new QTimer(reply);
  auto* receiveTimer = new QTimer(reply);
  for (QTimer* timer : {connectTimer, receiveTimer}) {
    timer->setSingleShot(true);
    timer->setTimerType(Qt::PreciseTimer);
  }
  connect(connectTimer, &QTimer::timeout, this, [this] { abortFor(Abort::connectTimeout); });
  connect(receiveTimer, &QTimer::timeout, this, [this] { abortFor(Abort::silence); });
  onConnection_ = false;
  bodyPending_ = body->size() > 0;

  // The request is on an open connection once its own new connection is encrypted, once the stack
  // takes its body, or at the first sign of the answer; from then on the server may stay silent for
  // at most the receive time-out at a time. The stack tells nothing when it sends a request without
  // a body over a connection it kept open, nor for which of the queued requests it opens a new one:
  // such a request has no connect bound, only the silence bound from its hand-over. Every handler
  // lives no longer than this exchange, which may end inside one of the reply's signals.
  const auto progressed = [receiveTimer, this] { receiveTimer->start(settings_.receiveTimeout); };
  const auto onConnection = [connectTimer, progressed, this] {
    // An aborted reply reports its progress once more, which is no sign of a connection.
    if (abortReason_) {
      return;
    }
    onConnection_ = true;
    connectTimer->stop();
    progressed();
  };
  connect(reply, &QNetworkReply::encrypted, this, onConnection);
  connect(body, &OneShotBody::taken, this, [this, onConnection] {
    bodyPending_ = false;
    onConnection();
  });
  connect(reply, &QNetworkReply::uploadProgress, this, [progressed](qint64 sent, qint64) {
    if (sent > 0) {
      progressed();
    }
  });
  connect(reply, &QNetworkReply::downloadProgress, this, onConnection);
  // An announced size above the limit ends the attempt before the body comes.
  connect(reply, &QNetworkReply::metaDataChanged, this, [this, reply, onConnection] {
    onConnection();
    if (reply->header(QNetworkRequest::ContentLengthHeader).toLongLong() > sizeLimit_) {
      abortFor(Abort::tooLarge);
    }
  });
  connect(reply, &QIODevice::readyRead, this, [this, reply] { take(reply); });
  connect(reply, &QNetworkReply::sslErrors, this, [this] { sawTlsErrors_ = true; });
  if (bodyPending_) {
    connectTimer->start(settings_.connectTimeout);
  } else {
    receiveTimer->start(settings_.receiveTimeout);
  }
  body_.clear();
}

// The answer is read as it arrives, so its size is counted before memory grows.
void HttpExchange::take(QNetworkReply* reply) {
  if (abortReason_) {
    return;
  }
  body_ += reply->readAll();
  if (body_.size() > sizeLimit_) {
    body_.clear();
    abortFor(Abort::tooLarge);
  }
}

void HttpExchange::abortFor(Abort reason) {
  if (!reply_ || reply_->isFinished()) {
    return;
  }
  if (!abortReason_) {
    abortReason_ = reason;
  }
  reply_->abort();
}

ExchangeOutcome HttpExchange::abortedOutcome(Abort reason) const {
  ExchangeOutcome outcome;
  if (reason == Abort::connectTimeout || reason == Abort::silence || reason == Abort::deadline) {
    outcome.neverReachedServer = bodyPending_;
    outcome.connectMayHaveStalled = !onConnection_;
  }
  switch (reason) {
  case Abort::connectTimeout:
    outcome.failure = TransportFailure::connectionTimeout;
    outcome.message =
        QStringLiteral("The connection took longer than %1 s.").arg(seconds(settings_.connectTimeout));
    break;
  case Abort::silence:
    outcome.failure = TransportFailure::receiveTimeout;
    outcome.message =
        QStringLiteral("The server did not answer within %1 s.").arg(seconds(settings_.receiveTimeout));
    break;
  case Abort::deadline:
    outcome.failure = TransportFailure::receiveTimeout;
    outcome.message =
        QStringLiteral("The answer took longer than %1 s.").arg(seconds(settings_.attemptDeadline));
    break;
  case Abort::tooLarge:
    outcome = refusal(QStringLiteral("The answer is larger than %1 bytes.").arg(sizeLimit_));
    break;
  case Abort::cancel:
    outcome.failure = TransportFailure::cancel;
    outcome.message = QStringLiteral("The request was cancelled.");
    break;
  }
  return outcome;
}

ExchangeOutcome HttpExchange::outcomeOf(QNetworkReply* reply) {
  if (abortReason_) {
    return abortedOutcome(*abortReason_);
  }
  take(reply);
  if (abortReason_) {
    return abortedOutcome(*abortReason_);
  }
  ExchangeOutcome outcome;
  const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
  if (status.isValid()) {
    outcome.status = status.toInt();
  }
  outcome.body = std::exchange(body_, QByteArray());
  outcome.contentType = reply->header(QNetworkRequest::ContentTypeHeader).toByteArray();

  const QNetworkReply::NetworkError error = reply->error();
  if (error == QNetworkReply::NoError || outcome.status) {
    if (outcome.status && (*outcome.status < 200 || *outcome.status > 299)) {
      outcome.failure = TransportFailure::badResponse;
      outcome.message = QStringLiteral("The server answered with status %1.").arg(*outcome.status);
    }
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
    outcome.neverReachedServer = bodyPending_ || error == QNetworkReply::HostNotFoundError ||
                                 error == QNetworkReply::ConnectionRefusedError;
  } else {
    outcome.failure = TransportFailure::unknown;
    outcome.message = clientMessage(*reply);
  }
  return outcome;
}
