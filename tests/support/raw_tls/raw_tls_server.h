#pragma once

#include <QByteArray>
#include <QList>
#include <QSslConfiguration>
#include <QString>
#include <QTcpServer>

#include <chrono>
#include <functional>

class QSslSocket;

// A TLS server on loopback that controls every byte, for the faults a well-behaved HTTP server never
// makes: a handshake that never ends or is cut, a request read and dropped, a body dripped or
// without end, a late answer, and hand-written answers (redirects, empty bodies, lying lengths).
class RawTlsServer : public QTcpServer {
  Q_OBJECT
public:
  enum class Mode {
    silent,           // accepts TCP and never answers the TLS handshake
    cutHandshake,     // closes the connection once the ClientHello has arrived
    dropAfterRequest, // reads the whole request and closes without a word
    drip,             // answers a long body one byte per drip interval
    endless,          // answers a body that never ends, as fast as the client reads
    late,             // answers each request with the responder's bytes after the answer delay
    answer,           // answers each request with the responder's bytes
  };
  // The raw answer to one request, given its head (request line and headers).
  using Responder = std::function<QByteArray(const QByteArray& head)>;

  explicit RawTlsServer(QObject* parent = nullptr);

  // Listens on a free port of 127.0.0.1; false when that failed.
  bool start();
  // "https://b.kiosk.test:<port>" followed by the path.
  QString url(const QString& path, const QString& host = QStringLiteral("b.kiosk.test")) const;

  void setMode(Mode mode) { mode_ = mode; }
  void setResponder(Responder responder) { responder_ = std::move(responder); }
  void setDripInterval(std::chrono::milliseconds interval) { dripInterval_ = interval; }
  void setAnswerDelay(std::chrono::milliseconds delay) { answerDelay_ = delay; }

  // Drops every connection and counter, listens on a new port and answers every request with {} again.
  void reset();
  // Ends every connection as a server ends the idle ones it keeps alive: it sends nothing more, and
  // the client closes its end once it notices.
  void closeConnections();

  // TCP connections accepted so far.
  int connections() const { return connections_; }
  // Connections whose client has not closed them yet.
  int openConnections() const;
  // The heads of the whole requests read so far, in order.
  const QList<QByteArray>& requests() const { return requests_; }
  // Body bytes written by the drip and endless modes.
  qint64 bodyBytesWritten() const { return bodyBytesWritten_; }

  // A complete answer: status line, the given headers, Content-Length and the body.
  static QByteArray answer(int status, const QByteArray& body, const QList<QByteArray>& headers = {});

protected:
  void incomingConnection(qintptr descriptor) override;

private:
  void serve(QSslSocket* socket);
  void readRequests(QSslSocket* socket, QByteArray& buffer);
  void reply(QSslSocket* socket, const QByteArray& head);
  QByteArray answerTo(const QByteArray& head) const;
  void drip(QSslSocket* socket);
  void stream(QSslSocket* socket);

  QSslConfiguration tls_;
  Mode mode_ = Mode::answer;
  Responder responder_;
  std::chrono::milliseconds dripInterval_{50};
  std::chrono::milliseconds answerDelay_{500};
  int connections_ = 0;
  QList<QByteArray> requests_;
  qint64 bodyBytesWritten_ = 0;
};
