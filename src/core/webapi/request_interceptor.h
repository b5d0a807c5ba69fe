#pragma once

#include "core/webapi/http_method.h"

#include <QByteArray>
#include <QList>
#include <QUrl>

#include <QCoro/QCoroTask>

#include <utility>

// A request on its way out, as the interceptors see and change it.
struct RequestOptions {
  HttpMethod method = HttpMethod::get;
  QUrl url;
  QList<std::pair<QByteArray, QByteArray>> headers;
  bool withoutToken = false;

  bool hasHeader(const QByteArray& name) const;
  void setHeader(const QByteArray& name, const QByteArray& value);
  void removeHeader(const QByteArray& name);
};

// Adjusts every request before it is sent; it always lets the request go on.
class RequestInterceptor {
public:
  virtual ~RequestInterceptor() = default;
  virtual QCoro::Task<> onRequest(RequestOptions& options) = 0;
};
