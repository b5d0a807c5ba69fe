/*
 * Loads resources and then their opening periods, and renews only the periods when the timer
 * fires. Loads and refreshes draw numbers from one counter, and an answer is published only while
 * its number is the newest and the holder is open. A refresh gives way to a running load, so it
 * cannot overtake one.
 */
#include "state/resource/resource_details_controller.h"

#include "core/async/spawn.h"

ResourceDetailsController::ResourceDetailsController(ServiceContext services, HttpClientSettings http)
    : StateHolder(ResourceDetailsState::initial()), api_(services, std::move(http)),
      refresh_(services.refreshes->start(RefreshMark::fullHour)) {
  connect(refresh_.get(), &RefreshTimer::due, this, [this] { spawn(refreshAvailability()); });
}

QCoro::Task<bool> ResourceDetailsController::fetchResourceDetails(QStringList ids) {
  auto self = shared_from_this();
  if (isClosed()) {
    co_return false;
  }
  const quint64 operation = ++latestOperation_;
  publish(ResourceDetailsState::loading(state().availability, state().resources));

  const Result<QList<Resource>> loaded = co_await api_.fetchResourcesByIds(ids);
  // Of two overlapping loads numbered 1 and 2, the first finds 2 here and stops without
  // publishing; the second decides how the loading status ends.
  if (isStale(operation)) {
    co_return false;
  }
  if (!loaded.data) {
    publish(ResourceDetailsState::failure(
        state().availability,
        loaded.isFailure() ? loaded.errors() : QList{ErrorModel::local(ErrorType::generalError)},
        state().resources));
    co_return false;
  }

  const Result<AvailabilityMap> periods = co_await api_.fetchAvailabilityPeriods(ids);
  if (isStale(operation)) {
    co_return false;
  }
  // Failed periods do not fail the load: the earlier map is kept, and a resource missing from it
  // reads as closed.
  publish(ResourceDetailsState::success(periods.data.value_or(state().availability), loaded.data));
  co_return true;
}

void ResourceDetailsController::close() {
  refresh_.reset();
  StateHolder::close();
}

QCoro::Task<> ResourceDetailsController::refreshAvailability() {
  auto self = shared_from_this();
  // A running load brings fresh periods of its own resources; a running refresh is enough.
  if (isClosed() || refreshing_ || state().status == StateStatus::request) {
    co_return;
  }
  QStringList ids;
  for (const Resource& resource : state().resources.value_or(QList<Resource>{})) {
    ids.append(resource.id);
  }
  if (ids.isEmpty()) {
    co_return;
  }
  const quint64 operation = ++latestOperation_;
  refreshing_ = true;
  const Result<AvailabilityMap> periods = co_await api_.fetchAvailabilityPeriods(ids);
  // Cleared before the checks below, because an early return with it still set would block every
  // later refresh.
  refreshing_ = false;
  if (isStale(operation) || !periods.data) {
    co_return;
  }
  // Only the periods change: a failed load stays failed with its errors.
  ResourceDetailsState refreshed = state();
  refreshed.availability = *periods.data;
  publish(std::move(refreshed));
}
