/*
 * Reads the stored region, then calls the chosen member function of the environment with it.
 */
#include "core/webapi/region_address.h"

#include "core/foundation/logging.h"

// Storage and environment are taken by value, so the coroutine frame owns them across the
// suspension.
QCoro::Task<std::optional<QString>> regionAddress(UserDataService storage, EnvironmentUtils environment,
                                                  RegionAddress address) {
  const DataHostRegionWrapper region = co_await storage.getDataHostRegion();
  try {
    co_return (environment.*address)(region);
  } catch (const EnvironmentError& error) {
    qCCritical(lcNetwork).noquote() << "No server address:" << error.what();
    co_return std::nullopt;
  }
}
