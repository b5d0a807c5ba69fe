/*
 * Orders the phone-number country table for display, names countries through ICU and finds a
 * single row by locale or by number. The ordering ranks each row by its place in a short preferred
 * list, and the locale lookup searches that ordered list. Names fall back to the code that was
 * passed in, and the locale lookup falls back to Germany.
 */
#include "ui/utilities/countries_utils.h"

#include "phone_number_mask_parser/phone_number_mask_countries.h"
#include "phone_number_mask_parser/phone_number_mask_parser.h"

#include <unicode/uloc.h>

#include <QRegularExpression>

#include <algorithm>
#include <array>

namespace {
const std::array<QStringView, 12> preferredCountries{u"DE", u"GB", u"ES", u"FR", u"IT", u"PT",
                                                     u"NO", u"NL", u"UA", u"PL", u"HU", u"TR"};

qsizetype preferredRank(const PhoneNumberMaskParserCountry& country) {
  const auto found = std::find(preferredCountries.begin(), preferredCountries.end(), country.isoCode);
  return found - preferredCountries.begin(); // the size for every other country
}

bool isRegionCode(const QString& code) {
  static const QRegularExpression twoLetters(QStringLiteral("^[A-Z]{2}$"));
  return twoLetters.match(code).hasMatch();
}

// The table must keep a row with the code DE, since the fallback of deviceLocaleCountry is read
// straight from the search result.
const PhoneNumberMaskParserCountry& germany() {
  const auto& all = phoneNumberMaskCountries();
  return *std::find_if(all.begin(), all.end(), [](const auto& row) { return row.isoCode == u"DE"; });
}
} // namespace

namespace CountriesUtils {
QList<PhoneNumberMaskParserCountry> countries() {
  QList<PhoneNumberMaskParserCountry> rows = phoneNumberMaskCountries();
  // The sort has to be stable: all countries outside the preferred list share rank 12 and keep
  // their table order only that way.
  std::stable_sort(rows.begin(), rows.end(),
                   [](const auto& a, const auto& b) { return preferredRank(a) < preferredRank(b); });
  return rows;
}

QString countryNameByCode(const Locale& locale, const QString& isoCode) {
  // Only two capital letters go on to ICU; "de" or "DEU" comes back unchanged.
  if (!isRegionCode(isoCode)) {
    return isoCode;
  }
  const QByteArray region = QByteArrayLiteral("und_") + isoCode.toLatin1();
  std::array<UChar, 256> name{};
  UErrorCode status = U_ZERO_ERROR;
  const int32_t length = uloc_getDisplayCountry(region.constData(), locale.toString().toLatin1().constData(),
                                                name.data(), name.size(), &status);
  // ICU reports the default warning when it has no name for the region, which counts as a failure
  // here, as does a name too long for the buffer.
  if (U_FAILURE(status) || status == U_USING_DEFAULT_WARNING || length <= 0) {
    return isoCode;
  }
  return QString(reinterpret_cast<const QChar*>(name.data()), length);
}

PhoneNumberMaskParserCountry deviceLocaleCountry(const Locale& locale) {
  const auto rows = countries();
  const auto found = std::find_if(rows.begin(), rows.end(), [&](const auto& row) {
    // A language code is compared with country codes, so only languages that share their country's
    // code match: "uk" does not find UA.
    return row.isoCode.toLower() == locale.languageCode().toLower();
  });
  return found == rows.end() ? germany() : *found;
}

std::optional<PhoneNumberMaskParserCountry> countryByNumber(const std::optional<QString>& number) {
  return PhoneNumberMaskParser().apply(number.value_or(QString())).country;
}
} // namespace CountriesUtils
