#pragma once

#include "ui/theming/icon_font.h"

#include <QString>

// The fetched fonts' folder: the one given, else "assets/fonts" beside the program.
QString assetFontsFolder(const QString& given = {});

// Registers the text and emoji fonts of the folder with the application and reads its icon font.
IconFont loadAssetFonts(const QString& fontsFolder);
