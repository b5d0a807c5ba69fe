#pragma once

#include "core/services/service_context.h"
#include "support/manual_refresh_timers.h"

#include <QString>

#include <memory>

// The process services as a test builds them: the real secure storage with a lock and memory of its own,
// this machine's device information, settings from the given ".env" text, the system clock
// unless the test hands in one it moves, refreshes that come only when the test fires them, and
// connections that every client built from them shares.
class TestServices {
public:
  explicit TestServices(const QString& envText = {});

  void setEnvironment(const QString& envText) { environment_ = EnvironmentUtils(EnvFile::parse(envText)); }
  // The test's clock outlives what the test starts on it.
  void setClock(const Clock& clock) {
    clock_ = std::shared_ptr<const Clock>(std::shared_ptr<const Clock>(), &clock);
  }
  void useSystemClock() { clock_ = std::make_shared<const SystemClock>(); }
  ManualRefreshTimers& refreshes() { return *refreshes_; }

  ServiceContext services() const {
    return ServiceContext{environment_, storage(), deviceInfo_, clock_, refreshes_, connections_};
  }
  UserDataService storage() const { return UserDataService(storageAccess_); }
  const EnvironmentUtils& environment() const { return environment_; }
  const DeviceInfoService& deviceInfo() const { return *deviceInfo_; }

private:
  EnvironmentUtils environment_;
  std::shared_ptr<UserDataAccess> storageAccess_ = std::make_shared<UserDataAccess>();
  std::shared_ptr<const DeviceInfoService> deviceInfo_ =
      std::make_shared<const DeviceInfoService>(DeviceInfoService::forThisMachine());
  std::shared_ptr<const Clock> clock_ = std::make_shared<const SystemClock>();
  std::shared_ptr<ManualRefreshTimers> refreshes_ = std::make_shared<ManualRefreshTimers>();
  std::shared_ptr<ConnectionPool> connections_ = std::make_shared<ConnectionPool>();
};
