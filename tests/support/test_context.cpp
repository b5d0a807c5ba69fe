/*
 * Builds an application context from test doubles and real services, and tears it down only once
 * the session holder is gone too.
 */
#include "support/test_context.h"

#include "core/services/platform/wake_lock.h"
#include "state/session/session_controller.h"
#include "support/recording_brightness.h"

#include <QCoreApplication>
#include <QTest>

TestContext::TestContext(const QString& envText, const Clock* clock, TimerDurations durations,
                         HttpClientSettings http)
    : context_(std::make_unique<AppContext>(
          EnvironmentUtils(EnvFile::parse(envText)), DeviceInfoService::forThisMachine(), spool_.path(),
          makePlatformWakeLock(), std::make_unique<RecordingBrightness>(), clock ? *clock : systemClock_,
          refreshes_, durations, std::move(http))) {}

TestContext::~TestContext() {
  // A weak pointer does not keep the session alive: after the context's reset only other owners,
  // such as running operations, can, so its expiry shows that they have let go.
  const std::weak_ptr<SessionController> session = context_->session();
  context_.reset();
  QTRY_VERIFY_WITH_TIMEOUT(session.expired(), 20000);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
