#pragma once

#include <QObject>
#include <QTimer>
#include <QWebSocketProtocol>

#include <chrono>

class QWebSocket;

// Ends a Pusher connection in order after its owner has gone. Qt closes the line right after the
// close frame, so a server still sending would get a reset and lose what the terminal sent last
// (the unsubscribe, the close frame). The closer first pings and waits for the pong, which shows
// that the server has read everything before it; then it closes with the given code. After the
// disconnection, or the bound, it deletes the socket and itself.
class SocketCloser : public QObject {
  Q_OBJECT
public:
  // Takes the socket over; it must have no other connections left.
  static void close(QWebSocket* socket, std::chrono::milliseconds bound,
                    QWebSocketProtocol::CloseCode code = QWebSocketProtocol::CloseCodeNormal);

private:
  SocketCloser(QWebSocket* socket, std::chrono::milliseconds bound, QWebSocketProtocol::CloseCode code);
  void handleText(const QString& text);
  void finish();

  QWebSocket* socket_;
  QWebSocketProtocol::CloseCode code_;
  QTimer bound_;
};
