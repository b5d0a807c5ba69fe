/*
 * Rules cases out in turn: no failure, cancelled or refused, then writes that may have arrived,
 * then answers with an unlisted status.
 */
#include "core/webapi/retry_policy.h"

#include <QSet>

namespace {

bool isRetriedStatus(int status) {
  static const QSet<int> statuses{408, 429, 440, 460, 499, 500, 502, 503, 504,
                                  520, 521, 522, 523, 524, 525, 527, 598, 599};
  return statuses.contains(status);
}

bool mayRepeatOnServer(HttpMethod method) {
  return method == HttpMethod::post || method == HttpMethod::patch;
}

} // namespace

bool shouldRetry(HttpMethod method, const ExchangeOutcome& outcome) {
  if (!outcome.failure || *outcome.failure == TransportFailure::cancel || outcome.refused) {
    return false;
  }
  // Tested before the status, so a POST that reached the server is not repeated even on 503.
  if (mayRepeatOnServer(method) && !outcome.neverReachedServer) {
    return false;
  }
  if (*outcome.failure == TransportFailure::badResponse) {
    // A bad response without a status is retried; with one, 503 is and 404 is not.
    return !outcome.status || isRetriedStatus(*outcome.status);
  }
  return true;
}
