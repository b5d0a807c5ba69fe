#pragma once

#include "core/services/environment/environment_utils.h"
#include "core/services/storage/user_data_service.h"
#include "core/webapi/request_interceptor.h"

// Adds the stored access token as a bearer token, but only to https requests for the region's own API
// host and port: an address the server names elsewhere (a download, an option list) never sees it.
// A request sent without token, or a PATCH (authenticated by the panel secret), goes without.
class AuthInterceptor final : public RequestInterceptor {
public:
  AuthInterceptor(UserDataService storage, EnvironmentUtils environment)
      : storage_(std::move(storage)), environment_(std::move(environment)) {}
  QCoro::Task<> onRequest(RequestOptions& options) override;

private:
  QCoro::Task<bool> isRegionApiHost(const QUrl& url) const;

  UserDataService storage_;
  EnvironmentUtils environment_;
};
