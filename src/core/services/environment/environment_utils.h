#pragma once

#include "core/domain/region/data_host_region_wrapper.h"
#include "core/services/environment/env_file.h"

#include <QString>

#include <stdexcept>

// A setting the installation lacks: a cloud region's authority, a live-update key, a custom host.
class EnvironmentError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

// Where the live-update channel connects: the authority's host behind "ws.", on the authority's port
// when it names one, else 443.
struct WebSocketEndpoint {
  QString host;
  int port = 443;

  bool operator==(const WebSocketEndpoint&) const = default;
};

// The server addresses and keys of a data region, from the ".env" settings beside the program (the
// custom region's authority is the host the operator entered). Each function throws EnvironmentError
// rather than guess a value the installation did not give.
namespace EnvironmentUtils {

// Start-up hands over the loaded settings; until then every key is missing.
void setEnvironment(EnvFile env);

QString webAuthorityForRegion(const DataHostRegionWrapper& region);
// "https://b.<authority>/api/v1"
QString webApiAuthorityForRegion(const DataHostRegionWrapper& region);
// "https://b.<authority>/api/ui"
QString checkoutBaseUrlForRegion(const DataHostRegionWrapper& region);
// "https://b.<authority>/ping"
QString webApiPingUrlForRegion(const DataHostRegionWrapper& region);
// "ws.<authority>"
QString webSocketUrlForRegion(const DataHostRegionWrapper& region);
WebSocketEndpoint webSocketEndpointForRegion(const DataHostRegionWrapper& region);
QString pusherAppKeyForRegion(const DataHostRegionWrapper& region);
// "app.<authority>/displays", without scheme: the admin page named on the pairing screen.
QString displayUrlForRegion(const DataHostRegionWrapper& region);

} // namespace EnvironmentUtils
