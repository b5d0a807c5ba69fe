/*
 * Collects the PC's identity from Qt, the user database and sysfs; a product name file that cannot
 * be opened gives an empty text.
 */
#include "core/services/device_info/machine_description.h"

#include <QFile>
#include <QSysInfo>

#include <pwd.h>
#include <unistd.h>

namespace {

QString firstLine(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
    return {};
  }
  return QString::fromUtf8(file.readLine()).trimmed();
}

QString currentUserName() {
  if (const passwd* entry = getpwuid(getuid())) {
    return QString::fromLocal8Bit(entry->pw_name);
  }
  return qEnvironmentVariable("USER");
}

} // namespace

MachineDescription readMachineDescription() {
  // The values are matched to the fields by position, and all are QString, so a swapped pair would
  // still compile.
  return MachineDescription{
      QString::fromLatin1(QSysInfo::machineUniqueId()),
      currentUserName(),
      firstLine(QStringLiteral("/sys/class/dmi/id/product_name")),
      QSysInfo::machineHostName(),
      QSysInfo::prettyProductName(),
  };
}
