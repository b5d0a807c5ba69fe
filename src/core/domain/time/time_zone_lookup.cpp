#include "core/domain/time/time_zone_lookup.h"

UnknownTimeZone::UnknownTimeZone(const QString& name)
    : std::runtime_error(QStringLiteral("Unknown time zone \"%1\"").arg(name).toStdString()) {}

QTimeZone timeZoneNamed(const std::optional<QString>& name) {
  if (!name) {
    return QTimeZone::systemTimeZone();
  }
  // Validity, not the zone list: the list leaves out names such as "Etc/UTC" that the database knows.
  const QTimeZone zone(name->toUtf8());
  if (name->isEmpty() || !zone.isValid()) {
    throw UnknownTimeZone(*name);
  }
  return zone;
}
