#include "state/session/session_controller.h"

#include "core/async/spawn.h"
#include "core/foundation/logging.h"
#include "core/services/environment/environment_utils.h"
#include "core/services/live_updates/websocket_service.h"
#include "state/session/brightness_schedule.h"

#include <QCoro/QCoroTimer>
#include <QLocale>

using namespace Qt::StringLiterals;

namespace {

const QString kPanelUpdated = u"display-panels.updated"_s;
const QString kPanelDeleted = u"display-panels.deleted"_s;

// Dates and numbers follow the session language.
void useForFormatting(const Locale& locale) {
  QLocale::setDefault(QLocale(locale.countryCode().isEmpty()
                                  ? locale.languageCode()
                                  : locale.languageCode() + u'-' + locale.countryCode()));
}

} // namespace

SessionController::SessionController(ServiceContext services, HttpClientSettings http,
                                     ScreenBrightness& brightness, TimerDurations durations)
    : StateHolder(SessionState{}), services_(services), apiClient_(services, std::move(http)),
      brightness_(brightness), durations_(durations) {
  for (QTimer* timer : {&brightnessTimer_, &batteryTimer_}) {
    timer->setTimerType(Qt::PreciseTimer);
    timer->setSingleShot(timer != &batteryTimer_);
  }
  QObject::connect(&brightnessTimer_, &QTimer::timeout, this, &SessionController::rescheduleBrightness);
  QObject::connect(&batteryTimer_, &QTimer::timeout, this, &SessionController::updateBatteryLevel);

  dailyRefresh_ = services_.refreshes->start(RefreshMark::daily);
  panelRefresh_ = services_.refreshes->start(RefreshMark::fiveMinutes);
  QObject::connect(dailyRefresh_.get(), &RefreshTimer::due, this, &SessionController::refreshDaily);
  QObject::connect(panelRefresh_.get(), &RefreshTimer::due, this, &SessionController::refreshAtMark);
}

SessionController::~SessionController() = default;

QCoro::Task<> SessionController::initialize() {
  auto self = shared_from_this();
  const std::optional<Locale> stored = co_await services_.storage.getLanguage();
  const DataHostRegionWrapper region = co_await services_.storage.getDataHostRegion();
  if (isClosed()) {
    co_return;
  }
  const Locale language = stored.value_or(state().locale);
  useForFormatting(language);
  publish(SessionState::loading(region, state().displayPanel, language));
  co_await initDisplayPanel();
  if (isClosed()) {
    co_return;
  }
  updateBatteryLevel();
  scheduleBatteryLevelUpdates();
}

QCoro::Task<> SessionController::initDisplayPanel(bool withoutToken) {
  auto self = shared_from_this();
  const quint64 request = ++loadsRequested_;
  withoutTokenPending_ = withoutTokenPending_ || withoutToken;
  const AsyncMutex::Guard guard = co_await loadLock_.lock();
  // A load that started after this request has served it already, or a reset or region change
  // waiting behind it will: a load of the old pairing now would only be overtaken.
  if (loadsServed_ >= request || overridesPending_ > 0 || isClosed()) {
    co_return;
  }
  co_await loadPanel();
}

QCoro::Task<> SessionController::loadPanel() {
  loadsServed_ = loadsRequested_;
  const bool withoutToken = std::exchange(withoutTokenPending_, false);
  const quint64 generation = generation_;
  const auto stale = [this, generation] { return isClosed() || generation != generation_; };

  publish(SessionState::loading(state().dataHostRegion, state().displayPanel, state().locale));
  const Result<DisplayPanel> loaded = co_await apiClient_.initializeDisplay(withoutToken);
  if (stale()) {
    co_return;
  }
  if (!loaded.data) {
    publishFailure(errorsOrGeneral(loaded.errors()));
    co_return;
  }
  const DisplayPanel panel = *loaded.data;
  co_await followLiveChannel(panel.id);
  if (stale() || !co_await storeLanguage(state().locale) || stale()) {
    co_return;
  }
  publish(SessionState::success(state().dataHostRegion, panel, panel.defaultLocale.value_or(state().locale)));
  rescheduleBrightness();
}

QCoro::Task<AsyncMutex::Guard> SessionController::overrideLoads() {
  auto self = shared_from_this();
  ++generation_;
  ++loadsRequested_;
  ++overridesPending_;
  // The old panel's events must not reach the new pairing or region.
  resetWebsocketService();
  AsyncMutex::Guard guard = co_await loadLock_.lock();
  --overridesPending_;
  co_return guard;
}

QCoro::Task<> SessionController::reset() {
  auto self = shared_from_this();
  const AsyncMutex::Guard guard = co_await overrideLoads();
  if (isClosed()) {
    co_return;
  }
  const JsonApiClient::NoData forgotten = co_await apiClient_.resetData();
  if (isClosed()) {
    co_return;
  }
  if (forgotten.isFailure()) {
    publishFailure(forgotten.errors());
    co_return;
  }
  co_await loadPanel();
}

void SessionController::resetWebsocketService() {
  QObject::disconnect(panelUpdatedSubscription_);
  QObject::disconnect(panelDeletedSubscription_);
  if (WebsocketService* service = websocketService_.data()) {
    websocketService_.clear();
    service->dispose();
    // Possibly inside one of its own signals: it goes once that has returned.
    service->deleteLater();
  }
}

QCoro::Task<> SessionController::updateLanguage(Locale locale) {
  auto self = shared_from_this();
  co_await storeLanguage(std::move(locale));
}

QCoro::Task<bool> SessionController::storeLanguage(Locale locale) {
  auto self = shared_from_this();
  const StorageResult stored = co_await services_.storage.setLanguage(locale);
  if (isClosed()) {
    co_return false;
  }
  if (stored.isFailure()) {
    publishFailure(stored.errors());
    co_return false;
  }
  useForFormatting(locale);
  publish(SessionState::success(state().dataHostRegion, state().displayPanel, locale));
  co_return true;
}

QCoro::Task<> SessionController::updateHostRegion(DataHostRegionWrapper region) {
  auto self = shared_from_this();
  const AsyncMutex::Guard guard = co_await overrideLoads();
  if (isClosed()) {
    co_return;
  }
  if (region.region != DataHostRegion::custom) {
    region.customUrl.reset();
  }
  const JsonApiClient::NoData stored = co_await apiClient_.setDataHostRegion(region);
  if (isClosed()) {
    co_return;
  }
  if (stored.isFailure()) {
    publishFailure(stored.errors());
    co_return;
  }
  publish(SessionState::success(region, state().displayPanel, state().locale));
  co_await loadPanel();
}

void SessionController::close() {
  brightnessTimer_.stop();
  batteryTimer_.stop();
  resetWebsocketService();
  panelRefresh_.reset();
  dailyRefresh_.reset();
  StateHolder::close();
  Q_EMIT closing();
}

QCoro::Task<> SessionController::followLiveChannel(QString panelId) {
  auto self = shared_from_this();
  const QString channel = u"display-panels."_s + panelId;
  if (websocketService_ && websocketService_->channelName() == channel) {
    co_return;
  }
  resetWebsocketService();
  // The load that follows the channel has just checked that it is current: a reset or a region
  // change while the store is busy makes it stale, and a stale load opens nothing.
  const quint64 generation = generation_;
  const DataHostRegionWrapper region = co_await services_.storage.getDataHostRegion();
  if (isClosed() || generation != generation_) {
    co_return;
  }
  PusherClientOptions connection;
  QString unavailable;
  try {
    connection = WebsocketService::connectionForRegion(services_.environment, region);
    if (connection.appKey.isEmpty()) {
      unavailable = u"the region has no live-update key"_s;
    }
  } catch (const EnvironmentError& error) {
    unavailable = QString::fromUtf8(error.what());
  }
  if (!unavailable.isEmpty()) {
    // The timers keep the panel current; one line says why events do not.
    if (!std::exchange(liveUnavailableLogged_, true)) {
      qCWarning(lcSession) << "no live updates:" << unavailable;
    }
    co_return;
  }
  liveUnavailableLogged_ = false;
  // Connects in the background: the panel is published without waiting for the live host.
  std::unique_ptr<WebsocketService> service = WebsocketService::open(channel, connection);
  service->setParent(this);
  websocketService_ = service.release();
  // Heard from the start: an event that comes while the rest of the load runs, or after that load
  // failed, still asks for the panel again.
  subscribeToPanelUpdates();
}

void SessionController::subscribeToPanelUpdates() {
  QObject::disconnect(panelUpdatedSubscription_);
  QObject::disconnect(panelDeletedSubscription_);
  if (!websocketService_) {
    return;
  }
  // Both events are triggers, whatever they carry. The work starts from the event loop, since a
  // reset disposes the service whose signal is being delivered.
  const auto later = [this](auto work) {
    return [this, work] {
      QTimer::singleShot(0, this, [this, work] {
        if (!isClosed()) {
          spawn(work());
        }
      });
    };
  };
  panelUpdatedSubscription_ =
      QObject::connect(websocketService_->bindEvent(kPanelUpdated, false), &LiveEventFeed::received, this,
                       later([this] { return initDisplayPanel(); }));
  panelDeletedSubscription_ =
      QObject::connect(websocketService_->bindEvent(kPanelDeleted, false), &LiveEventFeed::received, this,
                       later([this] { return reset(); }));
}

void SessionController::refreshAtMark() {
  if (isClosed()) {
    return;
  }
  resetWebsocketService();
  spawn(initDisplayPanel());
}

void SessionController::refreshDaily() {
  if (isClosed()) {
    return;
  }
  spawn(initDisplayPanel());
}

void SessionController::publishFailure(QList<ErrorModel> errors) {
  publish(
      SessionState::failure(state().dataHostRegion, state().displayPanel, std::move(errors), state().locale));
}
