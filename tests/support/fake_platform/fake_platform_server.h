#pragma once

#include "support/fake_platform/fake_answer.h"
#include "support/fake_platform/recorded_request.h"
#include "support/fake_pusher_channels.h"

#include <QAbstractHttpServer>
#include <QHash>
#include <QList>
#include <QQueue>
#include <QSslConfiguration>

#include <functional>

// The platform's server as the tests need it: HTTPS on loopback under the test host names, every
// recent request recorded, answers scripted per method and path, faults on demand. Later tests add their
// endpoints with setAnswer/setHandler. Websocket upgrades on the same port are the live-update
// endpoint's: Qt hands one to newWebSocketConnection only while a slot is connected and
// handleRequest has taken the request without writing an answer.
class FakePlatformServer : public QAbstractHttpServer {
  Q_OBJECT
public:
  using Handler = std::function<FakeAnswer(const RecordedRequest&)>;

  explicit FakePlatformServer(const QSslConfiguration& tls, QObject* parent = nullptr);
  // With the certificate the test CA signed.
  explicit FakePlatformServer(QObject* parent = nullptr);

  // Listens on a free port of 127.0.0.1; false when that failed.
  bool start();
  quint16 port() const { return port_; }
  // "<domain>:<port>": the authority the region addresses derive every host from. The domain must be
  // one the certificate names; the tests' is "kiosk.test".
  QString authority() const;
  void setDomain(const QString& domain) { domain_ = domain; }

  // The answer to every request of this method and path (the path without query). A path ending in
  // "*" answers every path that starts with what comes before it; an exact path wins over it.
  void setAnswer(const QByteArray& method, const QString& path, const FakeAnswer& answer);
  void setHandler(const QByteArray& method, const QString& path, Handler handler);
  // Answers used once each, in order, before the standing answer.
  void enqueue(const QByteArray& method, const QString& path, const FakeAnswer& answer);

  // The live-update endpoint: websocket upgrades on this port speak the Pusher Channels protocol.
  FakePusherChannels& liveUpdates() { return liveUpdates_; }
  // A live-update host that cannot be reached: every websocket is dropped before the protocol's
  // greeting, so no client ever gets connected.
  void setLiveUpdatesReachable(bool reachable) { liveUpdatesReachable_ = reachable; }

  // The most recent requests, oldest first: a demo platform runs for days, and no test looks further
  // back than this.
  static constexpr qsizetype kRememberedRequests = 1000;
  const QList<RecordedRequest>& requests() const { return requests_; }
  QList<RecordedRequest> requestsTo(const QByteArray& method, const QString& path) const;
  void clearRequests() { requests_.clear(); }

Q_SIGNALS:
  void requestReceived(const RecordedRequest& request);

protected:
  bool handleRequest(const QHttpServerRequest& request, QTcpSocket* socket) override;
  void missingHandler(const QHttpServerRequest& request, QTcpSocket* socket) override;

private:
  static QString routeKey(const QByteArray& method, const QString& path);
  FakeAnswer answerFor(const RecordedRequest& request);

  quint16 port_ = 0;
  QString domain_ = QStringLiteral("kiosk.test");
  QHash<QString, Handler> handlers_;
  QHash<QString, QQueue<FakeAnswer>> queued_;
  QList<RecordedRequest> requests_;
  FakePusherChannels liveUpdates_;
  bool liveUpdatesReachable_ = true;
};
