#include "support/test_app.h"

#include "core/services/platform/wake_lock.h"
#include "state/session/session_controller.h"
#include "support/recording_brightness.h"
#include "ui/app/navigator.h"
#include "ui/kit/feedback/notification_host.h"

#include <QCoreApplication>
#include <QTest>
#include <QVBoxLayout>

namespace {

std::unique_ptr<AppContext> makeContext(const QString& envText, const QString& spool, const Clock& clock,
                                        TimerDurations durations, HttpClientSettings http) {
  return std::make_unique<AppContext>(
      EnvironmentUtils(EnvFile::parse(envText)), DeviceInfoService::forThisMachine(), spool,
      makePlatformWakeLock(), std::make_unique<RecordingBrightness>(), clock, durations, std::move(http));
}

} // namespace

TestApp::TestApp(const QString& envText, const Clock* clock, TimerDurations durations,
                 HttpClientSettings http)
    : context_(
          makeContext(envText, spool_.path(), clock ? *clock : systemClock_, durations, std::move(http))),
      window_(std::make_unique<QWidget>()), navigator_(new Navigator(window_.get())),
      notifications_(new NotificationHost(window_.get())) {
  // The navigator fills the window as in the shell, so a test sizes the window only.
  auto* layout = new QVBoxLayout(window_.get());
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(navigator_);
  window_->resize(1280, 800);
  context_->attachShell(*navigator_, *notifications_);
}

TestApp::~TestApp() {
  window_.reset();
  const std::weak_ptr<SessionController> session = context_->session();
  context_.reset();
  QTRY_VERIFY_WITH_TIMEOUT(session.expired(), 20000);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
