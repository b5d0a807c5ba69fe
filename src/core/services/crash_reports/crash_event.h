#pragma once

#include "core/foundation/clock.h"
#include "core/services/crash_reports/breadcrumb.h"
#include "core/services/crash_reports/exception_description.h"

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QString>

// One error report as the error-tracking service takes it.
struct CrashEvent {
  // 32 lower-case hexadecimal digits.
  QString eventId;
  TimePoint timestamp;
  ExceptionDescription exception;
  QList<Breadcrumb> breadcrumbs;

  bool operator==(const CrashEvent&) const = default;

  // Every text redacted: a message or breadcrumb may quote an address or a secret.
  QJsonObject toJson() const;
  // The envelope that carries the event: a header line, an item header line and the event.
  QByteArray toEnvelope() const;
};

// The name and version the reports are sent under.
inline constexpr char kCrashClientName[] = "kiosk-terminal";
inline constexpr char kCrashClientVersion[] = "0.1";
