#pragma once

#include <QJsonValue>
#include <QList>
#include <QObject>
#include <QSet>
#include <QStringList>
#include <QUrl>

#include <memory>
#include <optional>
#include <vector>

#include <QWebSocket>
struct PusherMessage;

// The server side of the Pusher Channels protocol (version 7) for tests: it takes websockets from
// whatever server accepted them, greets them, keeps their channel subscriptions, answers pings and
// lets a test trigger events, ping the clients, send them errors and close or drop every connection.
class FakePusherChannels : public QObject {
  Q_OBJECT
public:
  static constexpr QStringView kDefaultAppKey = u"test-app-key";

  explicit FakePusherChannels(QString appKey = kDefaultAppKey.toString(), QObject* parent = nullptr);
  ~FakePusherChannels() override;

  // A connection to another path than /app/{key} is refused with error 4001, one without protocol 7
  // with error 4007, as the real service does.
  void accept(std::unique_ptr<QWebSocket> socket);
  // The key that later connections must name.
  void setAppKey(const QString& appKey) { appKey_ = appKey; }

  void trigger(const QString& channel, const QString& event, const QString& data);
  void pingClients();
  void dropConnections();
  // A pusher:error to every client, the connections left open; a null code sends "code": null.
  void sendError(const QJsonValue& code, const QString& message);
  // Any connection-level event to every client, as a broken server might send it.
  void sendEvent(const QString& event, const QJsonValue& data);
  // Every connection closed with a close frame of this code.
  void closeConnections(int code, const QString& reason);

  // The activity_timeout announced in the handshake, in seconds; any JSON value, to test clients.
  void setActivityTimeout(const QJsonValue& seconds) { activityTimeout_ = seconds; }
  // While not 0, every new connection is refused with a pusher:error and a close of this code.
  void setRefusalCode(int code) { refusalCode_ = code; }
  // A server that stops answering pings, to test the client's line check.
  void setAnswersPings(bool answers) { answersPings_ = answers; }

  int connectionCount() const { return static_cast<int>(connections_.size()); }
  int subscriberCount(const QString& channel) const;
  // The address of every connection accepted so far, in order.
  QList<QUrl> requestUrls() const { return requestUrls_; }
  // The events that clients sent, in order ("pusher:subscribe", "pusher:pong", ...).
  QStringList receivedEvents() const { return receivedEvents_; }
  // The code of every close frame that a client sent, in order; a client that cuts the line sends
  // none.
  QList<int> clientCloseCodes() const { return clientCloseCodes_; }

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
    bool closedByServer = false;
    std::optional<int> clientCloseCode;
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
  QJsonValue activityTimeout_ = 120;
  int refusalCode_ = 0;
  bool answersPings_ = true;
  int nextSocketId_ = 1;
  std::vector<std::unique_ptr<Connection>> connections_;
  QList<QUrl> requestUrls_;
  QStringList receivedEvents_;
  QList<int> clientCloseCodes_;
};
