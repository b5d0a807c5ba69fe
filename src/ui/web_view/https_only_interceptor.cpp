/*
 * Lets a request through only when isSecureWebAddress() accepts its address or its scheme is data
 * or blob, and blocks the rest.
 */
#include "ui/web_view/https_only_interceptor.h"

#include "ui/web_view/hardened_web_page.h"

namespace {

bool isInline(const QUrl& url) {
  const QString scheme = url.scheme();
  return scheme == QLatin1String("data") || scheme == QLatin1String("blob");
}

} // namespace

void HttpsOnlyInterceptor::interceptRequest(QWebEngineUrlRequestInfo& info) {
  const QUrl url = info.requestUrl();
  if (!isSecureWebAddress(url) && !isInline(url)) {
    info.block(true);
  }
}
