#pragma once

#include "core/services/environment/environment_utils.h"
#include "core/services/storage/user_data_service.h"

#include <QString>

#include <QCoro/QCoroTask>

#include <optional>

// Which of a region's addresses a call goes to (the API base, the checkout-form base, the health check).
using RegionAddress = QString (EnvironmentUtils::*)(const DataHostRegionWrapper&) const;

// That address of the stored region, read on every call so that a region change takes effect with the
// next request; none (logged) when the installation's settings lack the region's authority.
QCoro::Task<std::optional<QString>> regionAddress(UserDataService storage, EnvironmentUtils environment,
                                                  RegionAddress address);
