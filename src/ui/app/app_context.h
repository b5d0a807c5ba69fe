#pragma once

#include "core/async/async_mutex.h"
#include "core/foundation/clock.h"
#include "core/services/device_info/device_info_service.h"
#include "core/services/environment/environment_utils.h"
#include "core/services/service_context.h"
#include "core/services/storage/user_data_service.h"

#include <memory>

// Everything the process shares, built once in main() and handed to whatever needs a part of it.
// Nothing is reached through a global: tests build their own.
class AppContext {
public:
  AppContext(EnvironmentUtils environment, DeviceInfoService deviceInfo);
  AppContext(const AppContext&) = delete;
  AppContext& operator=(const AppContext&) = delete;

  ServiceContext services() const;

private:
  EnvironmentUtils environment_;
  std::shared_ptr<AsyncMutex> storageLock_;
  DeviceInfoService deviceInfo_;
  SystemClock clock_;
};
