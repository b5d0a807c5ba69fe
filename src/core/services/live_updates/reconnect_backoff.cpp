/*
 * Turns the way a connection ended into the pause before the next attempt. Only a back-off changes
 * the stored state, so drops and refusals in between leave the doubling where it stood.
 */
#include "core/services/live_updates/reconnect_backoff.h"

#include <algorithm>

ReconnectBackoff::Reason ReconnectBackoff::reasonForCode(std::optional<int> code) {
  if (code && *code >= 4000 && *code <= 4099) {
    return Reason::refused;
  }
  if (code && *code >= 4100 && *code <= 4199) {
    return Reason::backoff;
  }
  return Reason::drop;
}

std::chrono::milliseconds ReconnectBackoff::next(Reason reason) {
  switch (reason) {
  case Reason::refused:
    return pauses_.afterRefusal;
  case Reason::backoff:
    // With the defaults, repeated back-offs wait 1, 2, 4, 8, 16, 32 and then 60 seconds, since 64
    // is cut to the longest.
    backoff_ = backoff_ == std::chrono::milliseconds::zero() ? pauses_.firstBackoff
                                                             : std::min(backoff_ * 2, pauses_.longestBackoff);
    return std::min(backoff_, pauses_.longestBackoff);
  case Reason::drop:
    break;
  }
  return pauses_.afterDrop;
}
