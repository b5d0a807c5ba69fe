/*
 * Routes the exception that ended a detached task to the installed handler, or logs its redacted
 * text while there is none.
 */
#include "core/async/spawn.h"

#include "core/foundation/logging.h"
#include "core/foundation/redaction.h"

namespace {
DetachedExceptionHandler& handlerSlot() {
  static DetachedExceptionHandler handler;
  return handler;
}

QString describe(std::exception_ptr error) {
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    return QString::fromUtf8(e.what());
  } catch (...) {
    return QStringLiteral("unknown exception");
  }
}
} // namespace

void setDetachedExceptionHandler(DetachedExceptionHandler handler) {
  handlerSlot() = std::move(handler);
}

void reportDetachedException(std::exception_ptr error) {
  // An empty std::function tests false, so setting an empty handler brings the logging back.
  if (handlerSlot()) {
    handlerSlot()(error);
    return;
  }
  qCWarning(lcApp).noquote() << "Detached task failed:" << redactedText(describe(error));
}
