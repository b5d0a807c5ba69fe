/*
 * Routes the events of one channel from the Pusher client to feeds kept by event name. open()
 * registers the channel and then starts the connection; init() does the same and also waits until
 * it is established. Incoming events pass through dispatch(), which looks up the feed. dispose()
 * cuts that route first and then closes the client, and the destructor runs it too.
 */
#include "core/services/live_updates/websocket_service.h"

#include "core/foundation/logging.h"

#include <QCoro/QCoroSignal>

WebsocketService::WebsocketService(QString channelName, PusherClientOptions connection)
    : client_(std::move(connection)), channel_(std::move(channelName)) {
  QObject::connect(&client_, &PusherClient::eventReceived, this, &WebsocketService::dispatch);
}

WebsocketService::~WebsocketService() {
  dispose();
}

PusherClientOptions WebsocketService::connectionForRegion(const EnvironmentUtils& environment,
                                                          const DataHostRegionWrapper& region) {
  const WebSocketEndpoint endpoint = environment.webSocketEndpointForRegion(region);
  PusherClientOptions options;
  options.host = endpoint.host;
  options.port = endpoint.port;
  options.appKey = environment.pusherAppKeyForRegion(region);
  return options;
}

QCoro::Task<std::unique_ptr<WebsocketService>>
WebsocketService::init(QString channelName, UserDataService storage, EnvironmentUtils environment) {
  const DataHostRegionWrapper region = co_await storage.getDataHostRegion();
  co_return co_await init(std::move(channelName), connectionForRegion(environment, region));
}

QCoro::Task<std::unique_ptr<WebsocketService>> WebsocketService::init(QString channelName,
                                                                      PusherClientOptions connection) {
  std::unique_ptr<WebsocketService> service = open(std::move(channelName), std::move(connection));
  // The signal is awaited only while the connection is still missing: once it has been emitted,
  // waiting for it could hang.
  if (!service->isOff() && !service->isConnected()) {
    co_await qCoro(&service->client_, &PusherClient::connectionEstablished);
  }
  co_return service;
}

std::unique_ptr<WebsocketService> WebsocketService::open(QString channelName,
                                                         PusherClientOptions connection) {
  std::unique_ptr<WebsocketService> service(
      new WebsocketService(std::move(channelName), std::move(connection)));
  // Subscribed before the key is checked, so a service that stays off still has its channel
  // registered.
  service->client_.subscribe(service->channel_);
  if (service->isOff()) {
    // The installation turned live updates off for the region; the session's timers keep the
    // panel current.
    qCWarning(lcLiveUpdates) << "no live-update key for the region: live updates of" << service->channel_
                             << "stay off";
    return service;
  }
  service->client_.connectToServer();
  return service;
}

LiveEventFeed* WebsocketService::bindEvent(const QString& event, bool returnData) {
  if (LiveEventFeed* feed = eventStreams_.value(event)) {
    return feed;
  }
  // Parented to the service, which deletes it; callers must not delete the feed or keep it longer.
  auto* feed = new LiveEventFeed(event, returnData, this);
  eventStreams_.insert(event, feed);
  return feed;
}

void WebsocketService::dispose() {
  // Makes a repeated call harmless, such as the destructor's after an explicit dispose().
  if (client_.isDisposed()) {
    return;
  }
  // Cut first, so that nothing the client emits while it shuts down reaches a feed.
  QObject::disconnect(&client_, &PusherClient::eventReceived, this, &WebsocketService::dispatch);
  client_.unsubscribe(channel_);
  client_.dispose();
  qCInfo(lcLiveUpdates) << "closed the live updates of" << channel_;
}

void WebsocketService::dispatch(const QString& channel, const QString& event, const QString& data) {
  if (channel != channel_) {
    return;
  }
  // An event without a feed is dropped, not stored: a feed bound later starts with the next event.
  if (LiveEventFeed* feed = eventStreams_.value(event)) {
    feed->deliver(data);
  }
}
