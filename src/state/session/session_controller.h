#pragma once

#include "core/async/async_mutex.h"
#include "core/domain/display_panel/display_panel.h"
#include "core/domain/display_panel/display_scanner_position.h"
#include "core/domain/region/data_host_region_wrapper.h"
#include "core/domain/time/time_of_day.h"
#include "core/foundation/refresh_timer.h"
#include "core/foundation/timer_durations.h"
#include "core/services/platform/screen_brightness.h"
#include "core/services/service_context.h"
#include "core/webapi/json_api_client.h"
#include "l10n/locale.h"
#include "state/session/session_state.h"
#include "state/state_holder.h"

#include <QObject>
#include <QPointer>
#include <QTimer>

#include <QCoro/QCoroTask>

class WebsocketService;

// The terminal's session with the platform: the panel the server knows this terminal as, the language
// of the screens and the data region. It loads the panel (registering one when the terminal is not
// paired), keeps it current at every 5-minute mark, just after local midnight and on live-update
// events, follows the panel's live channel, dims the screen outside the working hours and reports the
// battery. Loads and the panel changes the terminal sends run one at a time; a load asked for
// meanwhile becomes one more load afterwards.
class SessionController : public QObject, public StateHolder<SessionController, SessionState> {
  Q_OBJECT
public:
  SessionController(ServiceContext services, HttpClientSettings http, ScreenBrightness& brightness,
                    TimerDurations durations);
  ~SessionController() override;

  // Restores language and region, loads the panel, then starts the battery reports.
  QCoro::Task<> initialize();
  // Completes once a load that started after this call is over.
  QCoro::Task<> initDisplayPanel(bool withoutToken = false);
  // Forgets the pairing and registers a new panel; the old one stays published until then.
  QCoro::Task<> reset();
  void resetWebsocketService();
  QCoro::Task<> updateLanguage(Locale locale);
  // Forgets the pairing and registers in the new region.
  QCoro::Task<> updateHostRegion(DataHostRegionWrapper region);
  // Stops timers, live updates and publishing; operations under way end quietly.
  void close();

  // After each wait a health check of the region; once one passes, the session reloads.
  QCoro::Task<> pingUntilActive();
  // Publishes a panel another holder saved, as a request so that the screens stay where they are.
  void updateDisplay(DisplayPanel panel);
  QCoro::Task<bool> updateCameraPosition(DisplayScannerPosition position);
  QCoro::Task<bool> updateDisplayName(QString name);
  // Sends only the ends given.
  QCoro::Task<bool> updateStartEndDisplayTime(std::optional<TimeOfDay> start, std::optional<TimeOfDay> end);
  // Held while another holder sends a change of the panel. No load runs meanwhile, so no answer that
  // left before the change is published over it; and writes of the device information take their
  // turn one at a time, each built from the panel of the moment once it holds the turn, so a report
  // begun with an older panel cannot overwrite a settings code saved meanwhile.
  struct ChangeTurn {
    AsyncMutex::Guard loads;
    AsyncMutex::Guard deviceInfo;
  };
  QCoro::Task<ChangeTurn> panelChangeTurn();

Q_SIGNALS:
  void stateChanged(const SessionState& previous, const SessionState& current);
  // close() was called: waits of running operations end at once.
  void closing();

private:
  // Runs under loadLock_, as every change of the panel does.
  QCoro::Task<> loadPanel();
  // Makes running and queued loads drop their results, closes the live channel and waits for the
  // loads to end: what a reset or a region change does before it forgets the pairing.
  QCoro::Task<AsyncMutex::Guard> overrideLoads();
  QCoro::Task<bool> storeLanguage(Locale locale);
  QCoro::Task<> followLiveChannel(QString panelId);
  QCoro::Task<bool> changePanel(DisplayChanges changes);
  QCoro::Task<> reportBattery();
  void subscribeToPanelUpdates();
  void rescheduleBrightness();
  void updateBatteryLevel();
  void scheduleBatteryLevelUpdates();
  void refreshAtMark();
  void refreshDaily();
  void publishFailure(QList<ErrorModel> errors);

  ServiceContext services_;
  JsonApiClient apiClient_;
  ScreenBrightness& brightness_;
  TimerDurations durations_;

  QPointer<WebsocketService> websocketService_;
  QMetaObject::Connection panelUpdatedSubscription_;
  QMetaObject::Connection panelDeletedSubscription_;
  bool liveUnavailableLogged_ = false;

  std::unique_ptr<RefreshTimer> panelRefresh_;
  std::unique_ptr<RefreshTimer> dailyRefresh_;
  QTimer brightnessTimer_;
  QTimer batteryTimer_;

  AsyncMutex loadLock_;
  AsyncMutex deviceInfoLock_;
  quint64 loadsRequested_ = 0;
  quint64 loadsServed_ = 0;
  bool withoutTokenPending_ = false;
  // Bumped by a reset or a region change: a load that began before it drops its result.
  quint64 generation_ = 0;
  // Resets and region changes waiting for the running load.
  int overridesPending_ = 0;
};
