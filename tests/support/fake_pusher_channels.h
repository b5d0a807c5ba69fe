#pragma once

#include <QList>
#include <QObject>
#include <QSet>
#include <QStringList>
#include <QUrl>

#include <memory>
#include <vector>

#include <QWebSocket>
struct PusherMessage;

// The server side of the Pusher Channels protocol (version 7) for tests: it takes websockets from
// whatever server accepted them, greets them, keeps their channel subscriptions, answers pings and
// lets a test trigger events, ping the clients and drop every connection.
class FakePusherChannels : public QObject {
  Q_OBJECT
public:
  static constexpr QStringView kDefaultAppKey = u"test-app-key";

  explicit FakePusherChannels(QString appKey = kDefaultAppKey.toString(), QObject* parent = nullptr);
  ~FakePusherChannels() override;

  // A connection to another path than /app/{key} is refused with error 4001, one without protocol 7
  // with error 4007, as the real service does.
  void accept(std::unique_ptr<QWebSocket> socket);

  void trigger(const QString& channel, const QString& event, const QString& data);
  void pingClients();
  void dropConnections();

  // The activity_timeout announced in the handshake, in seconds.
  void setActivityTimeout(int seconds) { activityTimeout_ = seconds; }
  // A server that stops answering pings, to test the client's line check.
  void setAnswersPings(bool answers) { answersPings_ = answers; }

  int connectionCount() const { return static_cast<int>(connections_.size()); }
  int subscriberCount(const QString& channel) const;
  // The address of every connection accepted so far, in order.
  QList<QUrl> requestUrls() const { return requestUrls_; }
  // The events that clients sent, in order ("pusher:subscribe", "pusher:pong", ...).
  QStringList receivedEvents() const { return receivedEvents_; }

Q_SIGNALS:
  void clientConnected(const QString& socketId);
  void clientDisconnected(const QString& socketId);
  void subscribed(const QString& channel);
  void unsubscribed(const QString& channel);
  void pongReceived();
  void pingReceived();

private:
  struct Connection {
    std::unique_ptr<QWebSocket> socket;
    QString socketId;
    QSet<QString> channels;
  };

  QString refusalOf(const QUrl& url) const;
  void refuse(std::unique_ptr<QWebSocket> socket, int code, const QString& reason);
  void handleText(Connection& connection, const QString& text);
  void handleSubscription(Connection& connection, const PusherMessage& message);
  void remove(QWebSocket* socket);
  std::vector<std::unique_ptr<Connection>>::iterator position(QWebSocket* socket);
  Connection* find(QWebSocket* socket);
  static void send(QWebSocket& socket, const PusherMessage& message);

  QString appKey_;
  int activityTimeout_ = 120;
  bool answersPings_ = true;
  int nextSocketId_ = 1;
  std::vector<std::unique_ptr<Connection>> connections_;
  QList<QUrl> requestUrls_;
  QStringList receivedEvents_;
};
