#pragma once

#include <QString>

// The flag symbol of a two-letter country code: each character, upper-cased, shifted to its
// regional indicator (A becomes U+1F1E6), so "gb" gives the flag of the United Kingdom. The empty
// text gives the empty text; other characters are shifted alike and make no flag.
QString iso2EmojiFlag(const QString& isoCode);
