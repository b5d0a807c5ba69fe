/*
 * Writes one breadcrumb as JSON for CrashEvent::toJson(), which redacts the texts; they go in
 * unchanged here.
 */
#include "core/services/crash_reports/breadcrumb.h"

#include "core/domain/time/date_time.h"

QJsonObject Breadcrumb::toJson() const {
  return {
      {QStringLiteral("timestamp"), DateTime::utc(timestamp).toIso8601()},
      {QStringLiteral("type"), QStringLiteral("navigation")},
      {QStringLiteral("category"), category},
      {QStringLiteral("message"), message},
  };
}
