#pragma once

#include "core/foundation/clock.h"
#include "core/foundation/refresh_timers.h"
#include "core/services/device_info/device_info_service.h"
#include "core/services/environment/environment_utils.h"
#include "core/services/storage/user_data_service.h"
#include "core/webapi/connection_pool.h"

#include <memory>

// What the web clients and state holders reach of the process: built once at start-up (tests build
// their own) and handed down. Everything in it is held by value or shared, because an operation
// still under way when the process context goes (at exit, or at the end of a test) keeps running
// until it ends quietly and reads these on its way.
struct ServiceContext {
  EnvironmentUtils environment;
  UserDataService storage;
  std::shared_ptr<const DeviceInfoService> deviceInfo;
  std::shared_ptr<const Clock> clock;
  // The moments at which holders refresh by themselves.
  std::shared_ptr<RefreshTimers> refreshes;
  // The connections every web client of the process sends over, so that a new client's first
  // request finds one already open to its host.
  std::shared_ptr<ConnectionPool> connections;
};
