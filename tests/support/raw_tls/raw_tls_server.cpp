/*
 * Accepts TCP connections and answers or breaks them as the current mode says. incomingConnection
 * hands each socket to serve, which starts TLS unless the mode spoils the handshake; readRequests
 * then cuts the decrypted bytes into requests, records their heads and calls reply for each.
 * Sockets are children of the server, which is how reset, closeConnections and openConnections
 * find them. The handshake modes are looked up once per connection, the others at each request, so
 * a change of mode can also reach connections already open.
 */
#include "support/raw_tls/raw_tls_server.h"

#include "support/tls/test_tls.h"

#include <QSslSocket>
#include <QTimer>

#include <algorithm>
#include <memory>

#include <sys/socket.h>

namespace {

const QByteArray kHeadEnd = "\r\n\r\n";

qsizetype contentLength(const QByteArray& head) {
  for (const QByteArray& line : head.split('\n')) {
    const QByteArray trimmed = line.trimmed();
    // Header names compare without regard to case; the label is 15 characters long. Without this
    // header the request counts as having no body.
    if (trimmed.toLower().startsWith("content-length:")) {
      return trimmed.mid(15).trimmed().toLongLong();
    }
  }
  return 0;
}

QByteArray reasonFor(int status) {
  switch (status) {
  case 200:
    return "OK";
  case 204:
    return "No Content";
  case 301:
    return "Moved Permanently";
  case 302:
    return "Found";
  case 307:
    return "Temporary Redirect";
  default:
    return "Status";
  }
}

} // namespace

RawTlsServer::RawTlsServer(QObject* parent) : QTcpServer(parent), tls_(TestTls::serverConfiguration()) {}

bool RawTlsServer::start() {
  // Port 0 lets the system pick a free one.
  return listen(QHostAddress::LocalHost, 0);
}

QString RawTlsServer::url(const QString& path, const QString& host) const {
  return QStringLiteral("https://%1:%2%3").arg(host).arg(serverPort()).arg(path);
}

QByteArray RawTlsServer::answer(int status, const QByteArray& body, const QList<QByteArray>& headers) {
  QByteArray bytes = "HTTP/1.1 " + QByteArray::number(status) + ' ' + reasonFor(status) + "\r\n";
  for (const QByteArray& header : headers) {
    bytes += header + "\r\n";
  }
  // A 204 answer has no body, so it carries no length either.
  if (status != 204) {
    bytes += "Content-Length: " + QByteArray::number(body.size()) + "\r\n";
  }
  return bytes + "\r\n" + body;
}

void RawTlsServer::reset() {
  const auto sockets = findChildren<QSslSocket*>(Qt::FindDirectChildrenOnly);
  for (QSslSocket* socket : sockets) {
    // Cuts the server's own slots off first, so that aborting cannot lead to another read or write
    // for this socket.
    socket->disconnect(this);
    socket->abort();
    socket->deleteLater();
  }
  mode_ = Mode::answer;
  responder_ = {};
  connections_ = 0;
  requests_.clear();
  bodyBytesWritten_ = 0;
  // A port of its own for what follows: a client learns that a connection it keeps alive was dropped
  // only once its network thread runs, which a busy machine delays, and would send the next case's
  // first request over the last case's connection.
  close();
  start();
}

void RawTlsServer::closeConnections() {
  // The shutdown goes to the descriptor beneath QSslSocket, so no TLS closing message is sent and
  // the socket still counts as connected until the client closes its end.
  const auto sockets = findChildren<QSslSocket*>(Qt::FindDirectChildrenOnly);
  for (QSslSocket* socket : sockets) {
    ::shutdown(static_cast<int>(socket->socketDescriptor()), SHUT_WR);
  }
}

int RawTlsServer::openConnections() const {
  const auto sockets = findChildren<QSslSocket*>(Qt::FindDirectChildrenOnly);
  return static_cast<int>(std::count_if(sockets.begin(), sockets.end(), [](const QSslSocket* socket) {
    return socket->state() == QAbstractSocket::ConnectedState;
  }));
}

void RawTlsServer::incomingConnection(qintptr descriptor) {
  auto* socket = new QSslSocket(this);
  // A descriptor that cannot be adopted is not counted as a connection.
  if (!socket->setSocketDescriptor(descriptor)) {
    delete socket;
    return;
  }
  ++connections_;
  connect(socket, &QAbstractSocket::disconnected, socket, &QObject::deleteLater);
  serve(socket);
}

void RawTlsServer::serve(QSslSocket* socket) {
  switch (mode_) {
  case Mode::silent:
    return;
  case Mode::cutHandshake:
    // The first bytes to arrive are the start of the client's handshake, and TLS was never started
    // here, so the abort leaves it unfinished.
    connect(socket, &QIODevice::readyRead, socket, [socket] { socket->abort(); });
    return;
  default:
    break;
  }
  socket->setSslConfiguration(tls_);
  // Each connection has its own buffer, shared with the slot so that it lives as long as the slot
  // does.
  auto buffer = std::make_shared<QByteArray>();
  connect(socket, &QIODevice::readyRead, this, [this, socket, buffer] { readRequests(socket, *buffer); });
  socket->startServerEncryption();
}

void RawTlsServer::readRequests(QSslSocket* socket, QByteArray& buffer) {
  buffer += socket->readAll();
  // One read may bring part of a request or several at once. A head of 50 bytes with
  // Content-Length 10 needs 50 + 4 + 10 = 64 bytes; with fewer, the buffer waits for the next
  // read.
  for (;;) {
    const qsizetype headEnd = buffer.indexOf(kHeadEnd);
    if (headEnd < 0) {
      return;
    }
    const QByteArray head = buffer.left(headEnd);
    const qsizetype whole = headEnd + kHeadEnd.size() + contentLength(head);
    if (buffer.size() < whole) {
      return;
    }
    buffer.remove(0, whole);
    requests_.append(head);
    reply(socket, head);
    // A reply may have begun to close the connection; requests still in the buffer then go
    // unanswered.
    if (socket->state() != QAbstractSocket::ConnectedState) {
      return;
    }
  }
}

void RawTlsServer::reply(QSslSocket* socket, const QByteArray& head) {
  switch (mode_) {
  case Mode::dropAfterRequest:
    socket->disconnectFromHost();
    return;
  case Mode::drip:
    // The promised length keeps the client waiting: at the default 50 ms per byte the body would
    // take 5000 seconds.
    socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: 100000\r\n\r\n");
    drip(socket);
    return;
  case Mode::endless:
    // Without a length the body lasts until the connection closes, which this mode does not do by
    // itself.
    socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nConnection: close\r\n\r\n");
    // Each time encrypted bytes leave the socket, the queue is topped up again.
    connect(socket, &QSslSocket::encryptedBytesWritten, this, [this, socket] { stream(socket); });
    stream(socket);
    return;
  case Mode::late:
    // The socket is the timer's context, so nothing is written if it is deleted first. The
    // responder is called when the delay ends, not when the request arrives.
    QTimer::singleShot(answerDelay_, socket, [this, socket, head] { socket->write(answerTo(head)); });
    return;
  default:
    socket->write(answerTo(head));
    return;
  }
}

QByteArray RawTlsServer::answerTo(const QByteArray& head) const {
  return responder_ ? responder_(head) : answer(200, "{}", {"Content-Type: application/json"});
}

void RawTlsServer::drip(QSslSocket* socket) {
  // Belongs to the socket, so the dripping ends when the socket is deleted.
  auto* timer = new QTimer(socket);
  connect(timer, &QTimer::timeout, socket, [this, socket] {
    socket->write(" ");
    ++bodyBytesWritten_;
  });
  timer->start(dripInterval_);
}

void RawTlsServer::stream(QSslSocket* socket) {
  // Keeps a little queued, so the body goes only as fast as the client takes it.
  static const QByteArray chunk(64 * 1024, ' ');
  // Counts both plain and encrypted bytes waiting, and stops adding once they reach 256 KiB.
  // Without this limit the loop would keep filling memory while the client stays connected.
  while (socket->state() == QAbstractSocket::ConnectedState &&
         socket->encryptedBytesToWrite() + socket->bytesToWrite() < 4 * chunk.size()) {
    socket->write(chunk);
    bodyBytesWritten_ += chunk.size();
  }
}
