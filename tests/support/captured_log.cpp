/*
 * Diverts Qt's log messages into a static list and puts the former handler back at the end. List
 * and handler are static because Qt takes a plain function pointer, which a capturing lambda
 * cannot become.
 */
#include "support/captured_log.h"

#include <QtGlobal>

namespace {

QStringList& captured() {
  static QStringList messages;
  return messages;
}

QtMessageHandler& previousHandler() {
  static QtMessageHandler handler = nullptr;
  return handler;
}

} // namespace

CapturedLog::CapturedLog() {
  captured().clear();
  previousHandler() = qInstallMessageHandler(
      [](QtMsgType, const QMessageLogContext&, const QString& message) { captured().append(message); });
}

CapturedLog::~CapturedLog() {
  qInstallMessageHandler(previousHandler());
}

const QStringList& CapturedLog::messages() const {
  return captured();
}
