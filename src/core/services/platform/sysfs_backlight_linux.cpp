/*
 * Finds a writable backlight device below a folder and scales levels to its maximum. The maximum
 * is read once in find() and kept, while the brightness file is opened anew for each level.
 */
#include "core/services/platform/sysfs_backlight_linux.h"

#include "core/foundation/logging.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cmath>

namespace {

// Gives 0 when the file is missing, unreadable or not a number, which find() takes as no usable
// device.
int readMaximum(const QString& folder) {
  QFile file(folder + QStringLiteral("/max_brightness"));
  if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
    return 0;
  }
  bool isNumber = false;
  const int maximum = QString::fromLatin1(file.readAll()).trimmed().toInt(&isNumber);
  return isNumber ? maximum : 0;
}

} // namespace

std::unique_ptr<SysfsBacklight> SysfsBacklight::find(const QString& root) {
  const QDir folder(root);
  for (const QString& device : folder.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
    const QString deviceFolder = folder.filePath(device);
    const int maximum = readMaximum(deviceFolder);
    const QFileInfo brightness(deviceFolder + QStringLiteral("/brightness"));
    // Write permission counts for the user running the program; a device without it is passed over
    // for the next name.
    if (maximum > 0 && brightness.isFile() && brightness.isWritable()) {
      return std::make_unique<SysfsBacklight>(deviceFolder, maximum);
    }
  }
  return nullptr;
}

SysfsBacklight::SysfsBacklight(QString deviceFolder, int maxBrightness)
    : brightnessFile_(std::move(deviceFolder) + QStringLiteral("/brightness")),
      maxBrightness_(maxBrightness) {}

void SysfsBacklight::setBrightness(double level) {
  // With a maximum of 255, level 0.5 gives 127.5, which rounds to 128.
  const int value = static_cast<int>(std::lround(std::clamp(level, 0.0, 1.0) * maxBrightness_));
  QFile file(brightnessFile_);
  if (file.open(QIODevice::WriteOnly | QIODevice::Text) && file.write(QByteArray::number(value)) >= 0) {
    return;
  }
  // Only the first failure is logged, but later calls still try to write.
  if (!std::exchange(failureLogged_, true)) {
    qCWarning(lcApp) << "cannot set the backlight in" << brightnessFile_ << ":" << file.errorString();
  }
}
