/*
 * Rethrows the held exception to learn its type and compares the message only for a StateError;
 * null is reportable.
 */
#include "core/services/crash_reports/crash_event_filter.h"

#include "core/foundation/state_error.h"

#include <cstring>

bool isReportable(std::exception_ptr error) {
  if (!error) {
    return true;
  }
  try {
    std::rethrow_exception(error);
  } catch (const StateError& e) {
    return std::strcmp(e.what(), kEmitAfterCloseMessage) != 0;
  } catch (...) {
    return true;
  }
}
