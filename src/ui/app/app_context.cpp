/*
 * Makes the objects the whole process shares and hands them out. Both public constructors delegate
 * to a private one, which fills the members and then installs the crash reporter. Session,
 * printer, pictures and the like are made by the first call of their accessor and kept for later
 * calls; these checks take no lock, so first calls must not run on two threads at once. The
 * window's parts are unset until attachShell, and the destructor closes the holders that were
 * made.
 */
#include "ui/app/app_context.h"

#include "core/services/images/image_loader.h"
#include "core/services/print/printer_connector_service.h"
#include "core/services/scan/camera_frame_source.h"
#include "core/services/sound/media_sound_player.h"
#include "state/calendar_refresh_timers.h"
#include "state/print/printer_controller.h"
#include "state/resource/resource_details_controller.h"
#include "state/session/session_controller.h"
#include "ui/app/freed_memory_after_return.h"
#include "ui/app/navigator.h"
#include "ui/app/qt_video_backend_factory.h"
#include "ui/kit/feedback/notification_host.h"
#include "ui/theming/asset_fonts.h"
#include "ui/theming/icon_font.h"

#include <QDir>
#include <QStandardPaths>

namespace {

// What the pictures of a few panels take, many times over.
constexpr qint64 kImageCacheBytes = 200 * 1024 * 1024;

} // namespace

// The private constructor gets no refreshes, because the timers are built from clock_, which is
// set only once that constructor has run; the body then puts them in.
AppContext::AppContext(EnvironmentUtils environment, DeviceInfoService deviceInfo,
                       const QString& crashSpoolFolder, std::unique_ptr<WakeLock> wakeLock,
                       std::unique_ptr<ScreenBrightness> brightness)
    : AppContext(std::move(environment), std::move(deviceInfo), crashSpoolFolder, std::move(wakeLock),
                 std::move(brightness), std::make_shared<const SystemClock>(), nullptr, {}, {}) {
  // The refreshes come on the device's calendar, read from the same clock.
  refreshes_ = std::make_shared<CalendarRefreshTimers>(clock_);
}

// The caller's clock and refreshes are not the context's to own: they are shared without an owner.
AppContext::AppContext(EnvironmentUtils environment, DeviceInfoService deviceInfo,
                       const QString& crashSpoolFolder, std::unique_ptr<WakeLock> wakeLock,
                       std::unique_ptr<ScreenBrightness> brightness, const Clock& clock,
                       RefreshTimers& refreshes, TimerDurations durations, HttpClientSettings http)
    : AppContext(std::move(environment), std::move(deviceInfo), crashSpoolFolder, std::move(wakeLock),
                 std::move(brightness), std::shared_ptr<const Clock>(std::shared_ptr<const Clock>(), &clock),
                 std::shared_ptr<RefreshTimers>(std::shared_ptr<RefreshTimers>(), &refreshes), durations,
                 std::move(http)) {}

// Members are initialised in the order the header declares them, not the order written here:
// environment_ and clock_ must stay declared before crashReporter_, and clock_ before scanners_,
// which read them while being built.
AppContext::AppContext(EnvironmentUtils environment, DeviceInfoService deviceInfo,
                       const QString& crashSpoolFolder, std::unique_ptr<WakeLock> wakeLock,
                       std::unique_ptr<ScreenBrightness> brightness, std::shared_ptr<const Clock> clock,
                       std::shared_ptr<RefreshTimers> refreshes, TimerDurations durations,
                       HttpClientSettings http)
    : environment_(std::move(environment)), storageAccess_(std::make_shared<UserDataAccess>()),
      deviceInfo_(std::make_shared<const DeviceInfoService>(std::move(deviceInfo))), clock_(std::move(clock)),
      refreshes_(std::move(refreshes)),
      crashReporter_(environment_.crashReportDsn(), crashSpoolFolder, *clock_, CrashReporterSettings{}),
      wakeLock_(std::move(wakeLock)), brightness_(std::move(brightness)), http_(std::move(http)),
      durations_(durations),
      scanners_(
          *clock_, [] { return std::make_unique<CameraFrameSource>(); }, CameraScannerTimings{}) {
  // Before anything else can fail, so that whatever follows is reported.
  crashReporter_.installAsDetachedExceptionHandler();
}

// Letting go of the pointers alone might not end the holders, since the accessors hand out shared
// ownership; so those that were made are closed first.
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

// Each bundle is new but points at the same clock, refreshes and connection pool, so the holders
// made with it share them.
ServiceContext AppContext::services() const {
  return ServiceContext{environment_, storage(), deviceInfo_, clock_, refreshes_, connections_};
}

std::shared_ptr<SessionController> AppContext::session() {
  if (!session_) {
    session_ = std::make_shared<SessionController>(services(), http_, *brightness_, durations_);
  }
  return session_;
}

std::shared_ptr<ResourceDetailsController> AppContext::resourceDetails() {
  if (!resourceDetails_) {
    resourceDetails_ = std::make_shared<ResourceDetailsController>(services(), http_);
  }
  return resourceDetails_;
}

std::shared_ptr<PrinterController> AppContext::printer() {
  if (!printer_) {
    printer_ =
        std::make_shared<PrinterController>(services(), http_, std::make_unique<PrinterConnectorService>());
  }
  return printer_;
}

ImageSource& AppContext::images() {
  if (!images_) {
    const QString folder = QDir(QStandardPaths::writableLocation(QStandardPaths::CacheLocation))
                               .filePath(QStringLiteral("image_cache"));
    // The limit is 200 * 1024 * 1024 = 209,715,200 bytes, worked out in int before it becomes
    // qint64; 2048 in place of 200 would overflow.
    images_ = std::make_shared<ImageLoader>(folder, http_, kImageCacheBytes);
  }
  return *images_;
}

// A font put in with setIcons before the first call is returned as it is, and the asset fonts are
// then not loaded here.
std::shared_ptr<const IconFont> AppContext::icons() {
  if (!icons_) {
    icons_ = std::make_shared<const IconFont>(loadAssetFonts(assetFontsFolder()));
  }
  return icons_;
}

VideoBackendFactory& AppContext::videos() {
  if (!videos_) {
    videos_ = std::make_unique<QtVideoBackendFactory>();
  }
  return *videos_;
}

// The reference lasts until setSoundPlayer, which destroys the player it replaces, so fetch it
// anew after a swap.
SoundPlayer& AppContext::sounds() {
  using namespace std::chrono_literals;
  if (!sounds_) {
    sounds_ = std::make_unique<MediaSoundPlayer>(500ms, 1s, 5s);
  }
  return *sounds_;
}

void AppContext::attachShell(Navigator& navigator, NotificationHost& notifications,
                             StartPageRoutes startPages) {
  navigator_ = &navigator;
  notifications_ = &notifications;
  startPages_ = std::move(startPages);
  // Another call would make one more of these, so a navigator should be attached once.
  new FreedMemoryAfterReturn(navigator); // the navigator's child
}

// Null until attachShell, and again once the navigator is destroyed, since the QPointer does not
// own it; notifications() follows the same rule.
Navigator* AppContext::navigator() const {
  return navigator_;
}

NotificationHost* AppContext::notifications() const {
  return notifications_;
}
