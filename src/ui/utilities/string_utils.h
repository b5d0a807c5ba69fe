#pragma once

#include <QString>

// The text split in two halves by a blank; an odd length puts the longer half second (ABCDE: AB CDE).
QString splitMiddle(const QString& text);
