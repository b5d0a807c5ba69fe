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

// A bare host with an optional port 1-65535 and nothing else: what an operator may name as a server.
bool isBareHostAuthority(const QString& text);

// The server addresses and keys of a data region, from the ".env" settings beside the program (the
// custom region's authority is the host the operator entered). Each function throws EnvironmentError
// rather than guess a value the installation did not give.
class EnvironmentUtils {
public:
  explicit EnvironmentUtils(EnvFile env) : env_(std::move(env)) {}

  QString webAuthorityForRegion(const DataHostRegionWrapper& region) const;
  // The same, or "" where the installation names no authority for the region.
  QString webAuthorityOrNone(const DataHostRegionWrapper& region) const;
  // "https://b.<authority>/api/v1"
  QString webApiAuthorityForRegion(const DataHostRegionWrapper& region) const;
  // "https://b.<authority>/api/ui"
  QString checkoutBaseUrlForRegion(const DataHostRegionWrapper& region) const;
  // "https://b.<authority>/ping"
  QString webApiPingUrlForRegion(const DataHostRegionWrapper& region) const;
  // "ws.<authority>"
  QString webSocketUrlForRegion(const DataHostRegionWrapper& region) const;
  WebSocketEndpoint webSocketEndpointForRegion(const DataHostRegionWrapper& region) const;
  // An empty key is a value (the installation has no live updates there); only a missing one throws.
  QString pusherAppKeyForRegion(const DataHostRegionWrapper& region) const;
  // "app.<authority>/displays", without scheme: the admin page named on the pairing screen.
  QString displayUrlForRegion(const DataHostRegionWrapper& region) const;
  // Throws EnvironmentError for a cloud authority the file gives that is not a bare host with an optional
  // port; a region the file leaves empty is not checked (an installation may use only some).
  void checkCloudAuthorities() const;
  // Where crash reports go; empty (or missing) turns them off.
  QString crashReportDsn() const { return env_.value(QStringLiteral("CRASH_REPORT_DSN")).trimmed(); }

private:
  QString value(const QString& key, bool emptyAllowed) const;
  QString cloudAuthority(DataHostRegion region) const;
  QString httpsAddress(const DataHostRegionWrapper& region, const QString& path) const;

  EnvFile env_;
};
