#include "ui/app/app_context.h"

AppContext::AppContext(EnvironmentUtils environment, DeviceInfoService deviceInfo)
    : environment_(std::move(environment)), storageLock_(std::make_shared<AsyncMutex>()),
      deviceInfo_(std::move(deviceInfo)) {}

ServiceContext AppContext::services() const {
  return ServiceContext{environment_, UserDataService(storageLock_), deviceInfo_, clock_};
}
