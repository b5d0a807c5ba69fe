#pragma once

#include "core/services/storage/user_data_service.h"
#include "core/webapi/request_interceptor.h"

// Asks the server for texts in the stored language, English while none is stored.
class LanguageInterceptor final : public RequestInterceptor {
public:
  explicit LanguageInterceptor(UserDataService storage) : storage_(std::move(storage)) {}
  QCoro::Task<> onRequest(RequestOptions& options) override;

private:
  UserDataService storage_;
};
