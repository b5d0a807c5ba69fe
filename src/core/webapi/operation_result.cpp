/*
 * Logs successful answers that turned out to be unusable.
 */
#include "core/webapi/operation_result.h"

#include "core/async/spawn.h"
#include "core/foundation/logging.h"

void reportUndecodableAnswer(const QString& operation, std::exception_ptr error) {
  // An exception_ptr gives up its text only by being rethrown; the handlers end that throw here,
  // and the pointer itself is still passed on below.
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    qCWarning(lcNetwork).noquote() << operation << "gave an answer that does not decode:" << e.what();
  } catch (...) {
    qCWarning(lcNetwork).noquote() << operation << "gave an answer that does not decode";
  }
  reportDetachedException(error);
}

void reportMissingAnswer(const QString& operation) {
  qCWarning(lcNetwork).noquote() << operation << "succeeded without the answer it owes";
}
