#include "ui/app/app_context.h"

#include "core/services/print/printer_connector_service.h"
#include "state/print/printer_controller.h"
#include "state/resource/resource_details_controller.h"
#include "state/session/session_controller.h"
#include "ui/app/navigator.h"
#include "ui/theming/icon_font.h"
#include "ui/widgets/notification_host.h"

AppContext::AppContext(EnvironmentUtils environment, DeviceInfoService deviceInfo, const QString& crashSpoolFolder,
                       std::unique_ptr<WakeLock> wakeLock, std::unique_ptr<ScreenBrightness> brightness)
    : AppContext(std::move(environment), std::move(deviceInfo), crashSpoolFolder, std::move(wakeLock),
                 std::move(brightness), systemClock_) {}

AppContext::AppContext(EnvironmentUtils environment, DeviceInfoService deviceInfo, const QString& crashSpoolFolder,
                       std::unique_ptr<WakeLock> wakeLock, std::unique_ptr<ScreenBrightness> brightness,
                       const Clock& clock, TimerDurations durations, HttpClientSettings http)
    : environment_(std::move(environment)), storageLock_(std::make_shared<AsyncMutex>()),
      deviceInfo_(std::move(deviceInfo)), clock_(clock),
      crashReporter_(environment_.crashReportDsn(), crashSpoolFolder, clock_, CrashReporterSettings{}),
      wakeLock_(std::move(wakeLock)), brightness_(std::move(brightness)), http_(std::move(http)),
      durations_(durations), icons_(std::make_shared<IconFont>()) {
  // Before anything else can fail, so that whatever follows is reported.
  crashReporter_.installAsDetachedExceptionHandler();
}

AppContext::~AppContext() {
  // Operations still under way keep their holder alive and end quietly.
  if (session_) {
    session_->close();
  }
  if (resourceDetails_) {
    resourceDetails_->close();
  }
  if (printer_) {
    printer_->close();
  }
}

ServiceContext AppContext::services() const {
  return ServiceContext{environment_, storage(), deviceInfo_, clock_};
}

std::shared_ptr<SessionController> AppContext::session() {
  if (!session_) {
    session_ = std::make_shared<SessionController>(services(), http_, *brightness_, durations_);
  }
  return session_;
}

std::shared_ptr<ResourceDetailsController> AppContext::resourceDetails() {
  if (!resourceDetails_) {
    resourceDetails_ = std::make_shared<ResourceDetailsController>(services(), http_, durations_);
  }
  return resourceDetails_;
}

std::shared_ptr<PrinterController> AppContext::printer() {
  if (!printer_) {
    printer_ = std::make_shared<PrinterController>(services(), http_, std::make_unique<PrinterConnectorService>());
  }
  return printer_;
}

void AppContext::setIcons(std::shared_ptr<const IconFont> icons) {
  icons_ = std::move(icons);
}

void AppContext::attachShell(Navigator& navigator, NotificationHost& notifications) {
  navigator_ = &navigator;
  notifications_ = &notifications;
}

Navigator* AppContext::navigator() const {
  return navigator_;
}

NotificationHost* AppContext::notifications() const {
  return notifications_;
}
