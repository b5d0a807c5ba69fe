/*
 * Finds the fonts folder, registers its text and emoji fonts with Qt application-wide, and hands
 * back the icon styles, which stay outside Qt's font database.
 */
#include "ui/theming/asset_fonts.h"

#include <QCoreApplication>
#include <QDir>
#include <QFontDatabase>

QString assetFontsFolder(const QString& given) {
  if (!given.isEmpty()) {
    return given;
  }
  return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("assets/fonts"));
}

IconFont loadAssetFonts(const QString& fontsFolder) {
  const QDir folder(fontsFolder);
  // A missing folder gives an empty list, so nothing is registered.
  const QStringList textFonts =
      folder.entryList({QStringLiteral("Inter-*.otf"), QStringLiteral("NotoColorEmoji.ttf")}, QDir::Files);
  for (const QString& file : textFonts) {
    QFontDatabase::addApplicationFont(folder.filePath(file));
  }
  return IconFont::fromFolder(fontsFolder);
}
