#include "ui/utilities/date_format.h"

#include "core/domain/time/utc_offset_text.h"

#include <unicode/udat.h>
#include <unicode/udatpg.h>

#include <array>
#include <memory>

namespace {
const UChar* utf16(const QString& text) {
  return reinterpret_cast<const UChar*>(text.utf16());
}

QString fromUtf16(const UChar* text, int32_t length) {
  return QString(reinterpret_cast<const QChar*>(text), length);
}

QString bestPattern(const QString& skeleton, const QByteArray& locale) {
  UErrorCode status = U_ZERO_ERROR;
  const std::unique_ptr<UDateTimePatternGenerator, decltype(&udatpg_close)> generator(
      udatpg_open(locale.constData(), &status), &udatpg_close);
  std::array<UChar, 128> pattern{};
  const int32_t length =
      U_SUCCESS(status) ? udatpg_getBestPattern(generator.get(), utf16(skeleton), int32_t(skeleton.size()),
                                                pattern.data(), int32_t(pattern.size()), &status)
                        : 0;
  // Without locale data the skeleton's own letters are a pattern too.
  return U_SUCCESS(status) && length > 0 ? fromUtf16(pattern.data(), length) : skeleton;
}

// The value's own offset as a fixed zone, so the text shows exactly the wall time the value carries,
// whatever ICU's own zone data says.
QString fixedZoneOf(const ZonedDateTime& value) {
  return QStringLiteral("GMT") + utcOffsetText(value.offsetFromUtc());
}
} // namespace

DateFormat::DateFormat(const QString& skeleton, const Locale& locale)
    : locale_(locale.toString().toLatin1()), pattern_(bestPattern(skeleton, locale_)) {}

QString DateFormat::format(const ZonedDateTime& value) const {
  return formatAt(UDate(value.toQDateTime().toMSecsSinceEpoch()), fixedZoneOf(value));
}

QString DateFormat::format(QTime time) const {
  // On a day of a zone without clock changes, where every wall time exists.
  return formatAt(UDate(time.msecsSinceStartOfDay()), QStringLiteral("GMT"));
}

QString DateFormat::formatAt(double millis, const QString& zone) const {
  UErrorCode status = U_ZERO_ERROR;
  const std::unique_ptr<UDateFormat, decltype(&udat_close)> formatter(
      udat_open(UDAT_PATTERN, UDAT_PATTERN, locale_.constData(), utf16(zone), int32_t(zone.size()),
                utf16(pattern_), int32_t(pattern_.size()), &status),
      &udat_close);
  if (U_FAILURE(status)) {
    return QString();
  }
  std::array<UChar, 256> text{};
  const int32_t length =
      udat_format(formatter.get(), millis, text.data(), int32_t(text.size()), nullptr, &status);
  return U_SUCCESS(status) ? fromUtf16(text.data(), length) : QString();
}

QString DateFormat::formatRange(const ZonedDateTime& start, const ZonedDateTime& end) const {
  return format(start) + QStringLiteral(" - ") + format(end);
}
