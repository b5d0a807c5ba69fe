/*
 * Starts the server once, then puts a new platform on it at each reset(). The platform pointer is
 * null until the first reset(), so platform() needs that call first.
 */
#include "support/test_bed.h"

#include "support/run_task.h"
#include "support/tls/test_tls.h"

#include <QStandardPaths>

bool TestBed::start() {
  QStandardPaths::setTestModeEnabled(true);
  TestTls::trustTestCa();
  if (!server_.start()) {
    return false;
  }
  // Comes after the server's start, since the environment text carries the server's authority.
  services_.setEnvironment(environment());
  return true;
}

bool TestBed::reset() {
  platform_ = std::make_unique<FakePlatform>(server_);
  server_.clearRequests();
  services_.useSystemClock();
  return !runTask(storage().deleteAll()).isFailure();
}

QString TestBed::environment() const {
  return QStringLiteral("WEB_AUTHORITY_EU_CLOUD=%1\n").arg(server_.authority());
}

QString TestBed::liveEnvironment() const {
  return environment() +
         QStringLiteral("PUSHER_APP_KEY_EU_CLOUD=%1\n").arg(FakePusherChannels::kDefaultAppKey);
}
