/*
 * Finds, sets and removes request headers by name regardless of case, as HTTP does.
 */
#include "core/webapi/request_interceptor.h"

bool RequestOptions::hasHeader(const QByteArray& name) const {
  for (const auto& header : headers) {
    if (header.first.compare(name, Qt::CaseInsensitive) == 0) {
      return true;
    }
  }
  return false;
}

void RequestOptions::setHeader(const QByteArray& name, const QByteArray& value) {
  // Removing first leaves one entry per name: setting "accept" over "Accept" replaces it and moves
  // it to the end.
  removeHeader(name);
  headers.append({name, value});
}

void RequestOptions::removeHeader(const QByteArray& name) {
  headers.removeIf(
      [&name](const auto& header) { return header.first.compare(name, Qt::CaseInsensitive) == 0; });
}
