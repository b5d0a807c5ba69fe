/*
 * Decides for each request whether the stored token goes along. Flag, header and method are
 * checked first, then the address, so the token is read only for a request that may carry it.
 */
#include "core/webapi/auth_interceptor.h"

#include "core/services/environment/environment_utils.h"

namespace {
const QByteArray kAuthorization = "Authorization";
}

QCoro::Task<> AuthInterceptor::onRequest(RequestOptions& options) {
  if (options.withoutToken) {
    // Removes even a header that was set earlier.
    options.removeHeader(kAuthorization);
    co_return;
  }
  if (options.hasHeader(kAuthorization) || options.method == HttpMethod::patch) {
    co_return;
  }
  if (!co_await isRegionApiHost(options.url)) {
    co_return;
  }
  const std::optional<QString> token = co_await storage_.getToken();
  if (token && !token->isEmpty()) {
    options.setHeader(kAuthorization, "Bearer " + token->toUtf8());
  }
}

QCoro::Task<bool> AuthInterceptor::isRegionApiHost(const QUrl& url) const {
  if (url.scheme() != QStringLiteral("https")) {
    co_return false;
  }
  const DataHostRegionWrapper region = co_await storage_.getDataHostRegion();
  try {
    const QUrl api(environment_.webApiAuthorityForRegion(region));
    // A missing port counts as 443, so an address with :443 matches one without.
    co_return url.host().compare(api.host(), Qt::CaseInsensitive) == 0 && url.port(443) == api.port(443);
  } catch (const EnvironmentError&) {
    co_return false;
  }
}
