#pragma once

#include "l10n/locale.h"

#include <QPixmap>
#include <QString>

// The flag a language is shown by: its language code, with the country for a regional language
// other than German ("en_US", but "de" for de_DE).
QString flagCodeOf(const Locale& locale);

// The picture of the flag set for `locale` ("language/en-us.svg" for en_US), relative to the flags
// folder.
QString flagFileOf(const Locale& locale);

// The flag of `locale`, clipped to a circle of the diameter, in device pixels of the ratio; the
// neutral flag for a code without a picture. Drawn once per flag and size.
QPixmap languageFlag(const Locale& locale, int diameter, qreal devicePixelRatio = 1.0);
