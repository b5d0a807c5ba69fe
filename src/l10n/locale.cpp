/*
 * Replaces deprecated codes once, in the constructor, so comparison and text form work on
 * canonical codes alone.
 */
#include "l10n/locale.h"

#include <initializer_list>
#include <utility>

namespace {

using Replacements = std::initializer_list<std::pair<QStringView, QStringView>>;

// Deprecated subtags with a preferred value in the IANA language subtag registry.
const Replacements kLanguageReplacements = {
    {u"in", u"id"}, {u"iw", u"he"}, {u"ji", u"yi"}, {u"jw", u"jv"}, {u"mo", u"ro"}};
const Replacements kRegionReplacements = {{u"BU", u"MM"}, {u"DD", u"DE"}, {u"FX", u"FR"},
                                          {u"TP", u"TL"}, {u"YD", u"YE"}, {u"ZR", u"CD"}};

// The match is exact and case-sensitive: "DD" becomes "DE", while "dd" and unlisted codes stay as
// they are.
QString preferred(QStringView code, Replacements replacements) {
  for (const auto& [deprecated, preferredCode] : replacements) {
    if (code == deprecated)
      return preferredCode.toString();
  }
  return code.toString();
}

} // namespace

// Language and region have separate tables, so Locale(u"de", u"DD") ends up equal to de_DE.
Locale::Locale(QStringView languageCode, QStringView countryCode)
    : languageCode_(preferred(languageCode, kLanguageReplacements)),
      countryCode_(preferred(countryCode, kRegionReplacements)) {}

QString Locale::toString() const {
  return countryCode_.isEmpty() ? languageCode_ : languageCode_ + u'_' + countryCode_;
}
