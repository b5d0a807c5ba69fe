#pragma once

#include <QByteArray>
#include <QIODevice>

// A request body that can be read once and never rewound, empty for a GET or DELETE. The HTTP stack
// re-sends a request on its own when a connection closes before any answer; it cannot rewind this
// body, so a request that may have reached the server fails instead of arriving twice, and the
// retry policy alone decides whether it goes again.
class OneShotBody final : public QIODevice {
  Q_OBJECT
public:
  explicit OneShotBody(QByteArray data, QObject* parent = nullptr);

  bool isSequential() const override { return true; }
  bool reset() override { return false; }
  qint64 bytesAvailable() const override { return (data_.size() - offset_) + QIODevice::bytesAvailable(); }
  qint64 size() const override { return data_.size(); }

Q_SIGNALS:
  // The stack took the first bytes. It reads a body only once its request is on an open connection,
  // and writes the request's head together with those bytes: before this, nothing of the request
  // has left. An empty body is never read.
  void taken();

protected:
  qint64 readData(char* into, qint64 maxSize) override;
  qint64 writeData(const char*, qint64) override { return -1; }

private:
  QByteArray data_;
  qint64 offset_ = 0;
};
