#pragma once

#include "core/services/live_updates/pusher_client_options.h"
#include "core/services/live_updates/pusher_message.h"

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <QUrl>
#include <QWebSocketProtocol>

#include <optional>

class QWebSocket;

// A client of the Pusher Channels protocol, version 7, on one websocket: it connects, keeps the
// public channels it was asked for subscribed, answers and sends pings, and after any connection
// failure connects again after a pause that follows the server's error code, without limit, until
// it is disposed. A client without an application key never connects.
class PusherClient : public QObject {
  Q_OBJECT
public:
  static constexpr QStringView kClientName = u"kiosk-qt";
  static constexpr QStringView kClientVersion = u"1.0.0";

  explicit PusherClient(PusherClientOptions options, QObject* parent = nullptr);
  ~PusherClient() override;

  // The address of the connection: /app/{key} with the protocol, client and version queries.
  static QUrl connectionUrl(const PusherClientOptions& options);

  // Starts connecting; the connection then lives on by itself until dispose().
  void connectToServer();
  // The channel stays subscribed across reconnections until it is unsubscribed.
  void subscribe(const QString& channel);
  void unsubscribe(const QString& channel);
  // Closes the connection for good: no reconnection and no signal after this. The closing handshake
  // goes on by itself, also when the client is destroyed right after.
  void dispose();

  const PusherClientOptions& options() const { return options_; }
  bool isConnected() const { return connected_; }
  bool isDisposed() const { return disposed_; }
  QString socketId() const { return socketId_; }
  // The quiet time after which the line is checked, as agreed with the server.
  std::chrono::milliseconds activityTimeout() const { return activityTimeout_; }

Q_SIGNALS:
  void connectionEstablished(const QString& socketId);
  void connectionLost(const QString& reason, std::chrono::milliseconds reconnectPause);
  void subscriptionSucceeded(const QString& channel);
  void eventReceived(const QString& channel, const QString& event, const QString& data);

private:
  void openSocket();
  void handleText(const QString& text);
  void handleEstablished(const PusherMessage& message);
  void handleError(const PusherMessage& message);
  void handleWatchdog();
  void countFrame(qint64 bytes, bool isLastFrame);
  // A socket given up is cut, or closed in order with `closeCode`.
  void fail(QWebSocket* socket, const QString& reason,
            ReconnectBackoff::Reason kind = ReconnectBackoff::Reason::drop,
            std::optional<QWebSocketProtocol::CloseCode> closeCode = std::nullopt);
  void failClosed(QWebSocket* socket, const QString& reason);
  void dropSocket(std::optional<QWebSocketProtocol::CloseCode> closeCode = std::nullopt);
  void send(const PusherMessage& message);
  void sendSubscription(QStringView event, const QString& channel);

  PusherClientOptions options_;
  QPointer<QWebSocket> socket_;
  QStringList channels_;
  QString socketId_;
  std::chrono::milliseconds activityTimeout_;
  // What the frames of the message under way have brought so far.
  qint64 messageBytes_ = 0;
  ReconnectBackoff backoff_;
  QTimer reconnectTimer_;
  QTimer watchdog_;
  bool connected_ = false;
  bool awaitingPong_ = false;
  bool disposed_ = false;
};
