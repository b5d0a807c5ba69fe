#pragma once

#include "core/domain/region/data_host_region_wrapper.h"
#include "core/services/environment/environment_utils.h"
#include "core/services/live_updates/live_event_feed.h"
#include "core/services/live_updates/pusher_client.h"
#include "core/services/storage/user_data_service.h"

#include <QHash>
#include <QObject>
#include <QString>

#include <QCoro/QCoroTask>

#include <memory>

// The terminal's live updates: one public channel of the region's Pusher Channels service, and per
// event name one shared feed of its data texts. The connection comes back by itself after every
// failure until dispose(). A region whose live-update key is empty has none: the service then
// stays closed, makes no connection attempts and says so once in the log.
class WebsocketService : public QObject {
  Q_OBJECT
public:
  // Connects to the live-update service of the stored region, subscribes to the channel (without
  // waiting for the subscription) and returns once connected, or at once when it stays closed.
  // Throws EnvironmentError when the installation lacks the region's settings.
  static QCoro::Task<std::unique_ptr<WebsocketService>> init(QString channelName, UserDataService storage,
                                                             EnvironmentUtils environment);
  static QCoro::Task<std::unique_ptr<WebsocketService>> init(QString channelName,
                                                             PusherClientOptions connection);
  // The secure connection to the region's live-update service: "ws." + its authority, on the
  // authority's port when it names one, else 443.
  static PusherClientOptions connectionForRegion(const EnvironmentUtils& environment,
                                                 const DataHostRegionWrapper& region);
  // The same without waiting for the connection, which is made in the background: init() waits as
  // long as the service is unreachable, so a caller that must go on meanwhile opens instead.
  static std::unique_ptr<WebsocketService> open(QString channelName, PusherClientOptions connection);

  ~WebsocketService() override;

  // The feed of the event, made on the first request; the returnData of that request stays in force.
  // It lives as long as the service.
  LiveEventFeed* bindEvent(const QString& event, bool returnData = true);
  // Unsubscribes the channel and closes the connection; feeds already handed out get nothing more.
  void dispose();

  const QString& channelName() const { return channel_; }
  bool isConnected() const { return client_.isConnected(); }
  bool isDisposed() const { return client_.isDisposed(); }
  // Without a live-update key: no connection is ever made.
  bool isOff() const { return client_.options().appKey.isEmpty(); }

private:
  WebsocketService(QString channelName, PusherClientOptions connection);
  void dispatch(const QString& channel, const QString& event, const QString& data);

  PusherClient client_;
  QString channel_;
  QHash<QString, LiveEventFeed*> eventStreams_;
};
