#pragma once

#include <QString>

// The fetched flag pictures' folder: the one given, else "assets/flags" beside the program.
QString assetFlagsFolder(const QString& given = {});

// The folder languageFlag() reads from; until one is named, the one beside the program.
void useFlagsFolder(const QString& flagsFolder);
