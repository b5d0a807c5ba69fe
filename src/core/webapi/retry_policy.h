#pragma once

#include "core/webapi/http_exchange.h"
#include "core/webapi/http_method.h"

// Whether a failed attempt is sent again. Statuses that a busy or restarting server gives, and
// failures without an answer, are retried; other statuses and cancellations are not. A POST or PATCH
// may have created something on the server, so it goes again only when it certainly never arrived.
bool shouldRetry(HttpMethod method, const ExchangeOutcome& outcome);
