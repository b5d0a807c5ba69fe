// The session's device reports and panel settings: brightness, battery, health check, and the panel
// attributes the settings pages change.
#include "state/session/session_controller.h"

#include "core/async/spawn.h"
#include "state/session/brightness_schedule.h"
#include "state/session/refresh_schedule.h"

#include <QCoro/QCoroTimer>

void SessionController::rescheduleBrightness() {
  brightnessTimer_.stop();
  if (isClosed()) {
    return;
  }
  const TimePoint now = services_.clock->now();
  const BrightnessStep step = brightnessStepAt(state().displayPanel, now);
  brightness_.setBrightness(step.level);
  if (step.next) {
    brightnessTimer_.start(timerDelay(*step.next, now));
  }
}

void SessionController::scheduleBatteryLevelUpdates() {
  if (!batteryTimer_.isActive() && !isClosed()) {
    batteryTimer_.start(durations_.batteryReportInterval);
  }
}

void SessionController::updateBatteryLevel() {
  if (state().displayPanel && !isClosed()) {
    spawn(reportBattery());
  }
}

QCoro::Task<SessionController::ChangeTurn> SessionController::panelChangeTurn() {
  auto self = shared_from_this();
  // Always the loads first: a report holds only the device information, a load only its own lock.
  AsyncMutex::Guard loads = co_await loadLock_.lock();
  AsyncMutex::Guard deviceInfo = co_await deviceInfoLock_.lock();
  ChangeTurn turn{std::move(loads), std::move(deviceInfo)};
  co_return turn;
}

QCoro::Task<> SessionController::reportBattery() {
  auto self = shared_from_this();
  const AsyncMutex::Guard turn = co_await deviceInfoLock_.lock();
  if (isClosed()) {
    co_return;
  }
  // A failed report is dropped; the next one follows with the timer.
  co_await apiClient_.updateDeviceBatteryLevel([this] { return state().displayPanel; });
}

QCoro::Task<> SessionController::pingUntilActive() {
  auto self = shared_from_this();
  QTimer wait;
  wait.setTimerType(Qt::PreciseTimer);
  wait.setSingleShot(true);
  wait.start(durations_.healthCheckInterval);
  // A closed session is not kept alive for the rest of the wait.
  connect(this, &SessionController::closing, &wait, [&wait] { wait.start(0); });
  co_await wait;
  if (isClosed() || state().status == StateStatus::success) {
    co_return;
  }
  const JsonApiClient::NoData ping = co_await apiClient_.pingDataHostRegion();
  if (isClosed()) {
    co_return;
  }
  if (ping.isFailure()) {
    spawn(pingUntilActive());
    co_return;
  }
  resetWebsocketService();
  spawn(initDisplayPanel());
  publish(SessionState::success(state().dataHostRegion, state().displayPanel, state().locale));
}

void SessionController::updateDisplay(DisplayPanel panel) {
  const Locale locale = panel.defaultLocale.value_or(state().locale);
  publish(SessionState::loading(state().dataHostRegion, std::move(panel), locale));
}

QCoro::Task<bool> SessionController::updateCameraPosition(DisplayScannerPosition position) {
  DisplayChanges changes;
  changes.position = position;
  co_return co_await changePanel(std::move(changes));
}

QCoro::Task<bool> SessionController::updateDisplayName(QString name) {
  DisplayChanges changes;
  changes.name = std::move(name);
  co_return co_await changePanel(std::move(changes));
}

QCoro::Task<bool> SessionController::updateStartEndDisplayTime(std::optional<TimeOfDay> start,
                                                               std::optional<TimeOfDay> end) {
  DisplayChanges changes;
  changes.activeFrom = start;
  changes.activeTo = end;
  co_return co_await changePanel(std::move(changes));
}

QCoro::Task<bool> SessionController::changePanel(DisplayChanges changes) {
  auto self = shared_from_this();
  // A load under way ends first, and one asked for meanwhile leaves after the change: either way
  // its answer is never older than the change.
  const AsyncMutex::Guard turn = co_await loadLock_.lock();
  if (isClosed()) {
    co_return false;
  }
  if (!state().displayPanel) {
    publishFailure({ErrorModel::local(ErrorType::generalError)});
    co_return false;
  }
  publish(SessionState::loading(state().dataHostRegion, state().displayPanel, state().locale));
  const Result<DisplayPanel> changed =
      co_await apiClient_.updateDisplay(*state().displayPanel, std::move(changes));
  if (isClosed()) {
    co_return false;
  }
  if (!changed.data) {
    publishFailure(changed.errors());
    co_return false;
  }
  const DisplayPanel panel = *changed.data;
  if (!co_await storeLanguage(state().locale)) {
    co_return false;
  }
  publish(SessionState::success(state().dataHostRegion, panel, panel.defaultLocale.value_or(state().locale)));
  co_return true;
}
