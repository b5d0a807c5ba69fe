/*
 * Chooses the folder of the flag pictures and binds the "flags:" search prefix to it.
 */
#include "ui/theming/asset_flags.h"

#include <QCoreApplication>
#include <QDir>
#include <QPixmapCache>

QString assetFlagsFolder(const QString& given) {
  if (!given.isEmpty()) {
    return given;
  }
  return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("assets/flags"));
}

void useFlagsFolder(const QString& flagsFolder) {
  // This replaces the prefix's whole list, so folders set earlier are no longer searched.
  QDir::setSearchPaths(QStringLiteral("flags"), {flagsFolder});
  // Flags drawn from another folder are not these.
  QPixmapCache::clear();
}
