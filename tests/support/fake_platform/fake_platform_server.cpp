/*
 * Turns each plain HTTP request into a recorded value, stores and announces it, then looks up a
 * scripted answer, which is written at once, written late, withheld, or replaced by a cut
 * connection. Websocket upgrades take another path: they are not recorded, but passed to the
 * live-update endpoint or aborted. Setters and lookup share one key built from method and path, so
 * both must go through routeKey(). start() has to succeed before authority() names a usable
 * address, as the port is 0 until then.
 */
#include "support/fake_platform/fake_platform_server.h"

#include "support/tls/test_tls.h"

#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QPointer>
#include <QTcpSocket>
#include <QTimer>
#include <QUrlQuery>

#include <memory>

namespace {

QByteArray methodName(QHttpServerRequest::Method method) {
  switch (method) {
  case QHttpServerRequest::Method::Get:
    return "GET";
  case QHttpServerRequest::Method::Post:
    return "POST";
  case QHttpServerRequest::Method::Patch:
    return "PATCH";
  case QHttpServerRequest::Method::Delete:
    return "DELETE";
  case QHttpServerRequest::Method::Put:
    return "PUT";
  case QHttpServerRequest::Method::Head:
    return "HEAD";
  case QHttpServerRequest::Method::Options:
    return "OPTIONS";
  default:
    return "OTHER";
  }
}

RecordedRequest record(const QHttpServerRequest& request) {
  RecordedRequest recorded;
  recorded.method = methodName(request.method());
  recorded.path = request.url().path();
  recorded.rawPath = request.url().path(QUrl::FullyEncoded).toLatin1();
  recorded.rawQuery = request.url().query(QUrl::FullyEncoded).toLatin1();
  // A "+" in a value stays a plus, since QUrlQuery does not read it as a space.
  const auto items = request.query().queryItems(QUrl::FullyDecoded);
  for (const auto& [key, value] : items) {
    recorded.query.append({key, value});
  }
  const auto headers = request.headers();
  for (const auto& [name, value] : headers) {
    // A header sent twice keeps its later value, because insert() overwrites.
    recorded.headers.insert(name.toLower(), value);
  }
  recorded.body = request.body();
  return recorded;
}

FakeAnswer notFound(const RecordedRequest& request) {
  return FakeAnswer::errors(404,
                            {QJsonObject{{QStringLiteral("title"), QStringLiteral("Not found")},
                                         {QStringLiteral("detail"), request.method + ' ' + request.path}}});
}

// Without extra headers, write() produces the whole response. With them the parts go out one by
// one, in the order status line, headers, body, and Content-Length is written by hand so the
// client knows where the body ends.
void respond(QHttpServerResponder& responder, const FakeAnswer& answer) {
  if (answer.headers.isEmpty()) {
    responder.write(answer.body, {{"Content-Type", answer.contentType}},
                    static_cast<QHttpServerResponder::StatusCode>(answer.status));
    return;
  }
  responder.writeStatusLine(static_cast<QHttpServerResponder::StatusCode>(answer.status));
  responder.writeHeader("Content-Type", answer.contentType);
  for (const auto& [name, value] : answer.headers) {
    responder.writeHeader(name, value);
  }
  responder.writeHeader("Content-Length", QByteArray::number(answer.body.size()));
  responder.writeBody(answer.body);
}

} // namespace

FakePlatformServer::FakePlatformServer(const QSslConfiguration& tls, QObject* parent)
    : QAbstractHttpServer(parent) {
  sslSetup(tls);
  QObject::connect(this, &QAbstractHttpServer::newWebSocketConnection, this, [this] {
    while (hasPendingWebSocketConnections()) {
      std::unique_ptr<QWebSocket> socket = nextPendingWebSocketConnection();
      if (liveUpdatesReachable_) {
        liveUpdates_.accept(std::move(socket));
      } else {
        // Aborted before accept() could greet it; deletion is left to the event loop instead of
        // happening inside this slot.
        socket->abort();
        socket.release()->deleteLater();
      }
    }
  });
}

FakePlatformServer::FakePlatformServer(QObject* parent)
    : FakePlatformServer(TestTls::serverConfiguration(), parent) {}

bool FakePlatformServer::start() {
  // Port 0 lets the system pick a free one; listen() returns the port chosen, or 0 on failure.
  port_ = listen(QHostAddress::LocalHost, 0);
  return port_ != 0;
}

QString FakePlatformServer::authority() const {
  return QStringLiteral("%1:%2").arg(domain_).arg(port_);
}

// Only the method is normalised: "get" and "/a" give "GET /a", while the path stays
// case-sensitive.
QString FakePlatformServer::routeKey(const QByteArray& method, const QString& path) {
  return QString::fromLatin1(method.toUpper()) + u' ' + path;
}

void FakePlatformServer::setAnswer(const QByteArray& method, const QString& path, const FakeAnswer& answer) {
  setHandler(method, path, [answer](const RecordedRequest&) { return answer; });
}

void FakePlatformServer::setHandler(const QByteArray& method, const QString& path, Handler handler) {
  handlers_.insert(routeKey(method, path), std::move(handler));
}

void FakePlatformServer::enqueue(const QByteArray& method, const QString& path, const FakeAnswer& answer) {
  queued_[routeKey(method, path)].enqueue(answer);
}

// Compares whole decoded paths; a "*" is no wildcard here.
QList<RecordedRequest> FakePlatformServer::requestsTo(const QByteArray& method, const QString& path) const {
  QList<RecordedRequest> found;
  for (const auto& request : requests_) {
    if (request.method == method.toUpper() && request.path == path) {
      found.append(request);
    }
  }
  return found;
}

FakeAnswer FakePlatformServer::answerFor(const RecordedRequest& request) {
  const QString key = routeKey(request.method, request.path);
  if (auto queue = queued_.find(key); queue != queued_.end() && !queue->isEmpty()) {
    return queue->dequeue();
  }
  if (auto handler = handlers_.constFind(key); handler != handlers_.constEnd()) {
    return (*handler)(request);
  }
  for (auto it = handlers_.constBegin(); it != handlers_.constEnd(); ++it) {
    if (it.key().endsWith(u'*') && key.startsWith(QStringView(it.key()).chopped(1))) {
      return it.value()(request);
    }
  }
  return notFound(request);
}

bool FakePlatformServer::handleRequest(const QHttpServerRequest& request, QTcpSocket* socket) {
  // A websocket upgrade is the live-update endpoint's: Qt hands it over only when it is taken here
  // and nothing is written back.
  if (request.value(QByteArrayLiteral("upgrade"))
          .compare(QByteArrayLiteral("websocket"), Qt::CaseInsensitive) == 0) {
    return true;
  }
  RecordedRequest recorded = record(request);
  recorded.clientPort = socket->peerPort();
  if (requests_.size() == kRememberedRequests) {
    requests_.removeFirst();
  }
  requests_.append(recorded);
  // Emitted before the answer is looked up, so a directly connected slot can still script the
  // answer to this very request.
  Q_EMIT requestReceived(recorded);

  const FakeAnswer answer = answerFor(recorded);
  QPointer<QTcpSocket> guard(socket);
  switch (answer.fault) {
  case FakeAnswer::Fault::hang:
    // Claimed but never answered: the client waits until it gives up itself.
    return true;
  case FakeAnswer::Fault::drop:
    // Closed from the event loop: the server still works with the socket after this call.
    QTimer::singleShot(answer.delay, socket, [guard] {
      if (guard) {
        guard->abort();
      }
    });
    return true;
  case FakeAnswer::Fault::none:
    break;
  }
  if (answer.delay.count() == 0) {
    auto responder = makeResponder(request, socket);
    respond(responder, answer);
    return true;
  }
  // The responder is made now, while the request is at hand, and shared so that the timer's lambda
  // can be copied. The guard is null if the socket went away during the delay.
  auto responder = std::make_shared<QHttpServerResponder>(makeResponder(request, socket));
  QTimer::singleShot(answer.delay, socket, [guard, responder, answer] {
    if (guard) {
      respond(*responder, answer);
    }
  });
  return true;
}

void FakePlatformServer::missingHandler(const QHttpServerRequest& request, QTcpSocket* socket) {
  auto responder = makeResponder(request, socket);
  respond(responder, notFound(record(request)));
}
