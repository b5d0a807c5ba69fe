#include "core/domain/time/time_zone_lookup.h"

#include <QRegularExpression>

UnknownTimeZone::UnknownTimeZone(const QString& name)
    : std::runtime_error(QStringLiteral("Unknown time zone \"%1\"").arg(name).toStdString()) {}

namespace {
// A name Qt does not find in the database it reads as a POSIX rule ("Berlin" becomes UTC, "ABC3" three
// hours west), so validity alone says nothing. The database's own names are the listed ones and the
// "Area/Location" names it holds besides (such as "Etc/UTC" or "Europe/Kiev"), which no rule looks like.
bool isDatabaseName(const QString& name, const QTimeZone& zone) {
  static const QRegularExpression areaLocation(QStringLiteral(R"(^[A-Za-z]+(/[A-Za-z0-9_+-]+)+$)"));
  const QByteArray id = name.toUtf8();
  return zone.isValid() && (QTimeZone::isTimeZoneIdAvailable(id) || areaLocation.match(name).hasMatch());
}
} // namespace

QTimeZone timeZoneNamed(const std::optional<QString>& name) {
  if (!name) {
    return QTimeZone::systemTimeZone();
  }
  const QTimeZone zone(name->toUtf8());
  if (!isDatabaseName(*name, zone)) {
    throw UnknownTimeZone(*name);
  }
  return zone;
}
