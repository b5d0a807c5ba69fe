#pragma once

#include "core/domain/region/data_host_region_wrapper.h"
#include "core/services/environment/environment_utils.h"
#include "core/services/storage/user_data_service.h"

#include <QString>

#include <QCoro/QCoroTask>

#include <optional>

// The region a --region value names: exactly one of the two cloud domains of the installation, or
// else a custom host. Throws CommandLineError for a value that is not a bare host with an optional
// port, so that no path, scheme or line break ever becomes part of a server address.
DataHostRegionWrapper regionForCommandLine(const QString& value, const EnvironmentUtils& environment);

// Stores the region the command line named; none keeps the stored one. When it is another region
// or host than the stored one, the pairing and the token are deleted first: they belong to the old
// server and must never be sent to the new one.
QCoro::Task<StorageResult> storeCommandLineRegion(UserDataService storage,
                                                  std::optional<DataHostRegionWrapper> wanted);
