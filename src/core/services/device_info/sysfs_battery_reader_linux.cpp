/*
 * Walks the power supply folders in name order and returns the first battery charge that is a
 * whole number from 0 to 100.
 */
#include "core/services/device_info/sysfs_battery_reader_linux.h"

#include <QDir>
#include <QFile>

namespace {

QString readTrimmed(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
    return {};
  }
  return QString::fromLatin1(file.readAll()).trimmed();
}

} // namespace

std::optional<int> SysfsBatteryReader::readLevel() const {
  const QDir root(root_);
  // Sorting keeps the choice stable: BAT0 is tried before BAT1.
  const QStringList supplies = root.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
  for (const QString& supply : supplies) {
    const QString folder = root.filePath(supply);
    if (readTrimmed(folder + QStringLiteral("/type")) != QStringLiteral("Battery")) {
      continue;
    }
    bool isNumber = false;
    const int level = readTrimmed(folder + QStringLiteral("/capacity")).toInt(&isNumber);
    // A missing capacity file reads as empty text, which is no number, so the search moves on to
    // the next supply.
    if (isNumber && level >= 0 && level <= 100) {
      return level;
    }
  }
  return std::nullopt;
}

std::unique_ptr<BatteryReader> makePlatformBatteryReader() {
  return std::make_unique<SysfsBatteryReader>();
}
