#pragma once

#include "core/services/storage/user_data_service.h"
#include "core/webapi/dio_json_api_client.h"

// The terminal's road to the server: one client per state holder, each with its own connections,
// all reading region, token and language from the one secure storage on every request. The server
// operations build on `api()`.
class JsonApiClient {
public:
  explicit JsonApiClient(UserDataService storage = {}, HttpClientSettings settings = {});

  DioJsonApiClient& api() { return *api_; }
  const UserDataService& storage() const { return storage_; }

private:
  UserDataService storage_;
  std::unique_ptr<DioJsonApiClient> api_;
};
