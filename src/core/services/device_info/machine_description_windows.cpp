#include "core/services/device_info/machine_description.h"

#include <QSettings>
#include <QSysInfo>

MachineDescription readMachineDescription() {
  // The 64-bit view, so a 32-bit build reads the same values as the system does.
  const QSettings bios(QStringLiteral("HKEY_LOCAL_MACHINE\\HARDWARE\\DESCRIPTION\\System\\BIOS"),
                       QSettings::Registry64Format);
  return MachineDescription{
      QString::fromLatin1(QSysInfo::machineUniqueId()),
      qEnvironmentVariable("USERNAME"),
      bios.value(QStringLiteral("SystemProductName")).toString(),
      QSysInfo::machineHostName(),
      QSysInfo::prettyProductName(),
  };
}
