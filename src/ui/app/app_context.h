#pragma once

#include "core/foundation/clock.h"
#include "core/foundation/refresh_timers.h"
#include "core/foundation/timer_durations.h"
#include "core/services/crash_reports/crash_reporter.h"
#include "core/services/device_info/device_info_service.h"
#include "core/services/environment/environment_utils.h"
#include "core/services/platform/screen_brightness.h"
#include "core/services/platform/wake_lock.h"
#include "core/services/scan/scanner_factory.h"
#include "core/services/service_context.h"
#include "core/services/sound/sound_player.h"
#include "core/services/storage/user_data_service.h"
#include "core/webapi/http_client_settings.h"
#include "ui/app/start_page.h"

#include <QPointer>
#include <QString>

#include <memory>

class IconFont;
class ImageLoader;
class ImageSource;
class Navigator;
class NotificationHost;
class PrinterController;
class ResourceDetailsController;
class SessionController;
class VideoBackendFactory;

// Everything the process shares, built once in main() and handed to whatever needs a part of it.
// Nothing is reached through a global: tests build their own. The process-wide holders are made on
// first use and closed with the context, at the end of the process.
class AppContext {
public:
  // On the system clock, with the refreshes armed on the device's calendar.
  AppContext(EnvironmentUtils environment, DeviceInfoService deviceInfo, const QString& crashSpoolFolder,
             std::unique_ptr<WakeLock> wakeLock, std::unique_ptr<ScreenBrightness> brightness);
  // On a clock and refreshes of the caller's, which outlive the context and the operations it leaves
  // running: tests move the clock by hand, fire the refreshes when they choose, and shorten the waits
  // and the web client's pauses.
  AppContext(EnvironmentUtils environment, DeviceInfoService deviceInfo, const QString& crashSpoolFolder,
             std::unique_ptr<WakeLock> wakeLock, std::unique_ptr<ScreenBrightness> brightness,
             const Clock& clock, RefreshTimers& refreshes, TimerDurations durations = {},
             HttpClientSettings http = {});
  AppContext(const AppContext&) = delete;
  AppContext& operator=(const AppContext&) = delete;
  ~AppContext();

  ServiceContext services() const;
  const EnvironmentUtils& environment() const { return environment_; }
  UserDataService storage() const { return UserDataService(storageAccess_); }
  const Clock& clock() const { return *clock_; }
  const TimerDurations& durations() const { return durations_; }
  CrashReporter& crashReporter() { return crashReporter_; }
  WakeLock& wakeLock() { return *wakeLock_; }

  std::shared_ptr<SessionController> session();
  std::shared_ptr<ResourceDetailsController> resourceDetails();
  // The shell asks for it at once, so that it chooses a printer at start.
  std::shared_ptr<PrinterController> printer();

  // Server pictures with their disk cache, and the platform's video playback; made on first use.
  ImageSource& images();
  VideoBackendFactory& videos();
  // The icon font of the fonts beside the program, which are registered with the application on
  // first use; empty where there are none (tests).
  std::shared_ptr<const IconFont> icons();
  // What the check-in page reads codes with, and the sounds it plays; a test or the gallery puts in
  // a camera, a player and an icon font of its own.
  const HttpClientSettings& http() const { return http_; }
  ScannerFactory& scanners() { return scanners_; }
  SoundPlayer& sounds();
  void setSoundPlayer(std::unique_ptr<SoundPlayer> player) { sounds_ = std::move(player); }
  void setIcons(std::shared_ptr<const IconFont> icons) { icons_ = std::move(icons); }

  // The window's navigator and notifications, and the routes of the start pages, once the shell has
  // put them up.
  void attachShell(Navigator& navigator, NotificationHost& notifications, StartPageRoutes startPages);
  Navigator* navigator() const;
  NotificationHost* notifications() const;
  const StartPageRoutes& startPageRoutes() const { return startPages_; }

private:
  AppContext(EnvironmentUtils environment, DeviceInfoService deviceInfo, const QString& crashSpoolFolder,
             std::unique_ptr<WakeLock> wakeLock, std::unique_ptr<ScreenBrightness> brightness,
             std::shared_ptr<const Clock> clock, std::shared_ptr<RefreshTimers> refreshes,
             TimerDurations durations, HttpClientSettings http);

  EnvironmentUtils environment_;
  std::shared_ptr<UserDataAccess> storageAccess_;
  std::shared_ptr<const DeviceInfoService> deviceInfo_;
  std::shared_ptr<const Clock> clock_;
  std::shared_ptr<RefreshTimers> refreshes_;
  std::shared_ptr<ConnectionPool> connections_ = std::make_shared<ConnectionPool>();
  CrashReporter crashReporter_;
  std::unique_ptr<WakeLock> wakeLock_;
  std::unique_ptr<ScreenBrightness> brightness_;
  HttpClientSettings http_;
  TimerDurations durations_;
  std::shared_ptr<SessionController> session_;
  std::shared_ptr<ResourceDetailsController> resourceDetails_;
  std::shared_ptr<PrinterController> printer_;
  std::shared_ptr<ImageLoader> images_;
  std::unique_ptr<VideoBackendFactory> videos_;
  ScannerFactory scanners_;
  std::unique_ptr<SoundPlayer> sounds_;
  std::shared_ptr<const IconFont> icons_;
  QPointer<Navigator> navigator_;
  QPointer<NotificationHost> notifications_;
  StartPageRoutes startPages_;
};
