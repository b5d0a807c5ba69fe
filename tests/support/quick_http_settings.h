#pragma once

#include "core/webapi/http_client_settings.h"

#include <chrono>

// The web client's settings with retry pauses of a millisecond, so that tests of failures that are
// retried do not sit out the product's pauses.
inline HttpClientSettings quickRetrySettings() {
  using namespace std::chrono_literals;
  HttpClientSettings settings;
  settings.retryDelays = {1ms, 1ms, 1ms};
  return settings;
}
