/*
 * Turns a --region value into a data region, then stores it, dropping the pairing data and the
 * token when the server changes.
 */
#include "ui/shell/command_line_region.h"

#include "ui/shell/command_line_options.h"

namespace {

bool isCloudDomain(const QString& value, DataHostRegion region, const EnvironmentUtils& environment) {
  try {
    return environment.webAuthorityForRegion(DataHostRegionWrapper{region, std::nullopt}) == value;
  } catch (const EnvironmentError&) {
    // A region without an authority in this environment cannot match, so the search goes on to the
    // next one.
    return false;
  }
}

} // namespace

DataHostRegionWrapper regionForCommandLine(const QString& value, const EnvironmentUtils& environment) {
  for (const DataHostRegion cloud : {DataHostRegion::euCloud, DataHostRegion::euPlusCloud}) {
    if (isCloudDomain(value, cloud, environment)) {
      return DataHostRegionWrapper{cloud, std::nullopt};
    }
  }
  if (!isBareHostAuthority(value)) {
    throw CommandLineError("--region takes a host name with an optional port, nothing else");
  }
  return DataHostRegionWrapper{DataHostRegion::custom, value};
}

QCoro::Task<StorageResult> storeCommandLineRegion(UserDataService storage,
                                                  std::optional<DataHostRegionWrapper> wanted) {
  if (!wanted) {
    co_return StorageResult::success({});
  }
  const DataHostRegionWrapper stored = co_await storage.getDataHostRegion();
  // The custom address counts only when the wanted region is custom; for a cloud region a leftover
  // one is ignored.
  const bool sameServer = stored.region == wanted->region &&
                          (wanted->region != DataHostRegion::custom || stored.customUrl == wanted->customUrl);
  if (!sameServer) {
    // Both are forgotten before the new region is written. If a deletion fails, the old region
    // stays stored, so the next attempt still sees a different server and deletes again.
    for (auto forget : {&UserDataService::deletePairingData, &UserDataService::deleteToken}) {
      const StorageResult forgotten = co_await (storage.*forget)();
      if (forgotten.isFailure()) {
        co_return forgotten;
      }
    }
  }
  co_return co_await storage.setDataHostRegion(*wanted);
}
