#pragma once

#include "support/fake_pusher_channels.h"

#include <QObject>
#include <QWebSocketServer>

// A plain websocket server on loopback that hands every connection to its FakePusherChannels: the
// protocol tests need neither TLS nor the platform's API.
class LoopbackPusherServer : public QObject {
  Q_OBJECT
public:
  explicit LoopbackPusherServer(QObject* parent = nullptr);

  bool listen();
  quint16 port() const { return server_.serverPort(); }
  FakePusherChannels& channels() { return channels_; }

private:
  FakePusherChannels channels_;
  QWebSocketServer server_;
};
