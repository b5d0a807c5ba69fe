#pragma once

#include "core/foundation/clock.h"
#include "core/services/device_info/device_info_service.h"
#include "core/services/environment/environment_utils.h"
#include "core/services/storage/user_data_service.h"

// What the web clients and state holders reach of the process: built once at start-up (tests build
// their own) and handed down. The referenced services outlive everything that holds this.
struct ServiceContext {
  EnvironmentUtils environment;
  UserDataService storage;
  const DeviceInfoService& deviceInfo;
  const Clock& clock;
};
