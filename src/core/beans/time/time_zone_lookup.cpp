/*
 * Resolves an optional zone name to a QTimeZone; without a name, the system's zone is used.
 */
#include "core/beans/time/time_zone_lookup.h"

UnknownTimeZone::UnknownTimeZone(const QString& name)
    : std::runtime_error(QStringLiteral("Unknown time zone \"%1\"").arg(name).toStdString()) {}

QTimeZone timeZoneNamed(const std::optional<QString>& name) {
  if (!name) {
    return QTimeZone::systemTimeZone();
  }
  const QByteArray id = name->toUtf8();
  // An empty name still counts as given, so it throws.
  if (id.isEmpty() || !QTimeZone::isTimeZoneIdAvailable(id)) {
    throw UnknownTimeZone(*name);
  }
  return QTimeZone(id);
}
