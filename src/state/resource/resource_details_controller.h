#pragma once

#include "core/foundation/refresh_timer.h"
#include "core/webapi/json_api_client.h"
#include "state/resource/resource_details_state.h"
#include "state/state_holder.h"

#include <QObject>
#include <QStringList>

#include <memory>

// The resources of the panel's tiles and their availability, for the whole process. The shell loads
// them; the availability is refreshed on its own at every full hour of the device's clock.
class ResourceDetailsController : public QObject,
                                  public StateHolder<ResourceDetailsController, ResourceDetailsState> {
  Q_OBJECT
public:
  // Starts the hourly refresh; nothing is loaded yet.
  ResourceDetailsController(ServiceContext services, HttpClientSettings http);

  // True when the resources were loaded. When loads overlap, the one started last decides the
  // state and the earlier ones give false.
  QCoro::Task<bool> fetchResourceDetails(QStringList ids);

  // Stops the refresh; nothing is published afterwards.
  void close();

Q_SIGNALS:
  void stateChanged(const ResourceDetailsState& previous, const ResourceDetailsState& current);

private:
  QCoro::Task<> refreshAvailability();
  // A later operation took over, or the holder closed: the answer is dropped.
  bool isStale(quint64 operation) const { return isClosed() || operation != latestOperation_; }

  JsonApiClient api_;
  std::unique_ptr<RefreshTimer> refresh_;
  // The newest operation that may write the state; an answer of any older one is dropped.
  quint64 latestOperation_ = 0;
  bool refreshing_ = false;
};
