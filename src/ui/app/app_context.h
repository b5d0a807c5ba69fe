#pragma once

#include "core/async/async_mutex.h"
#include "core/foundation/clock.h"
#include "core/foundation/timer_durations.h"
#include "core/services/crash_reports/crash_reporter.h"
#include "core/services/device_info/device_info_service.h"
#include "core/services/environment/environment_utils.h"
#include "core/services/platform/screen_brightness.h"
#include "core/services/platform/wake_lock.h"
#include "core/services/service_context.h"
#include "core/services/storage/user_data_service.h"
#include "core/webapi/http_client_settings.h"

#include <QPointer>
#include <QString>

#include <memory>

class IconFont;
class Navigator;
class NotificationHost;
class PrinterController;
class ResourceDetailsController;
class SessionController;

// Everything the process shares, built once in main() and handed to whatever needs a part of it.
// Nothing is reached through a global: tests build their own. The process-wide holders are made on
// first use and closed with the context, at the end of the process.
class AppContext {
public:
  AppContext(EnvironmentUtils environment, DeviceInfoService deviceInfo, const QString& crashSpoolFolder,
             std::unique_ptr<WakeLock> wakeLock, std::unique_ptr<ScreenBrightness> brightness);
  // On a clock of the caller's, which outlives the context: tests move it by hand, and shorten the
  // waits and the web client's pauses.
  AppContext(EnvironmentUtils environment, DeviceInfoService deviceInfo, const QString& crashSpoolFolder,
             std::unique_ptr<WakeLock> wakeLock, std::unique_ptr<ScreenBrightness> brightness,
             const Clock& clock, TimerDurations durations = {}, HttpClientSettings http = {});
  AppContext(const AppContext&) = delete;
  AppContext& operator=(const AppContext&) = delete;
  ~AppContext();

  ServiceContext services() const;
  const EnvironmentUtils& environment() const { return environment_; }
  UserDataService storage() const { return UserDataService(storageLock_); }
  const Clock& clock() const { return clock_; }
  const TimerDurations& durations() const { return durations_; }
  CrashReporter& crashReporter() { return crashReporter_; }
  WakeLock& wakeLock() { return *wakeLock_; }
  ScreenBrightness& screenBrightness() { return *brightness_; }

  std::shared_ptr<SessionController> session();
  std::shared_ptr<ResourceDetailsController> resourceDetails();
  // The shell asks for it at once, so that it chooses a printer at start.
  std::shared_ptr<PrinterController> printer();

  // The icon font the screens draw with: an empty one until start-up has read the fonts.
  std::shared_ptr<const IconFont> icons() const { return icons_; }
  void setIcons(std::shared_ptr<const IconFont> icons);

  // The window's navigator and notifications, once the shell has put them up.
  void attachShell(Navigator& navigator, NotificationHost& notifications);
  Navigator* navigator() const;
  NotificationHost* notifications() const;

private:
  EnvironmentUtils environment_;
  std::shared_ptr<AsyncMutex> storageLock_;
  DeviceInfoService deviceInfo_;
  SystemClock systemClock_;
  const Clock& clock_;
  CrashReporter crashReporter_;
  std::unique_ptr<WakeLock> wakeLock_;
  std::unique_ptr<ScreenBrightness> brightness_;
  HttpClientSettings http_;
  TimerDurations durations_;
  std::shared_ptr<SessionController> session_;
  std::shared_ptr<ResourceDetailsController> resourceDetails_;
  std::shared_ptr<PrinterController> printer_;
  std::shared_ptr<const IconFont> icons_;
  QPointer<Navigator> navigator_;
  QPointer<NotificationHost> notifications_;
};
