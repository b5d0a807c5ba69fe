/*
 * Turns a request kind into the verb bytes for the wire; a value outside the enumeration gives
 * GET.
 */
#include "core/webapi/http_method.h"

QByteArray methodName(HttpMethod method) {
  switch (method) {
  case HttpMethod::get:
  case HttpMethod::download:
    return "GET";
  case HttpMethod::post:
    return "POST";
  case HttpMethod::patch:
    return "PATCH";
  case HttpMethod::delete_:
    return "DELETE";
  case HttpMethod::put:
    return "PUT";
  }
  return "GET";
}
