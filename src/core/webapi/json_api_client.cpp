#include "core/webapi/json_api_client.h"

#include "core/webapi/auth_interceptor.h"
#include "core/webapi/language_interceptor.h"

JsonApiClient::JsonApiClient(UserDataService storage, HttpClientSettings settings)
    : storage_(storage), api_(std::make_unique<DioJsonApiClient>(storage, std::move(settings))) {
  api_->addInterceptor(std::make_unique<AuthInterceptor>(storage_));
  api_->addInterceptor(std::make_unique<LanguageInterceptor>(storage_));
}
