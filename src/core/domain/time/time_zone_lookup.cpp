#include "core/domain/time/time_zone_lookup.h"

#include <QFile>
#include <QRegularExpression>

UnknownTimeZone::UnknownTimeZone(const QString& name)
    : std::runtime_error(QStringLiteral("Unknown time zone \"%1\"").arg(name).toStdString()) {}

namespace {
// The folders Qt reads zone files from on Linux. Its list of available ids holds only the zones of
// zone.tab, so "CET", "Japan" or "Etc/UTC" are in the database without being listed.
const char* const kZoneInfoFolders[] = {"/usr/share/zoneinfo/", "/usr/lib/zoneinfo/"};

bool hasZoneFile(const QString& name) {
  static const QRegularExpression relativeName(
      QStringLiteral(R"(^[A-Za-z][A-Za-z0-9_+-]*(/[A-Za-z0-9_+-]+)*$)"));
  if (!relativeName.match(name).hasMatch()) {
    return false;
  }
  for (const char* folder : kZoneInfoFolders) {
    QFile file(QString::fromLatin1(folder) + name);
    if (file.open(QIODevice::ReadOnly)) {
      return file.read(4) == "TZif";
    }
  }
  return false;
}

// A name Qt does not find in the database it reads as a POSIX rule ("Berlin" becomes UTC, "ABC3" three
// hours west), so validity alone says nothing.
bool isDatabaseName(const QString& name, const QTimeZone& zone) {
  return zone.isValid() && (QTimeZone::isTimeZoneIdAvailable(name.toUtf8()) || hasZoneFile(name));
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
