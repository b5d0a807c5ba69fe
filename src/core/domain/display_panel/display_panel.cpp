/*
 * Decodes and encodes a panel's configuration and answers questions about on-the-spot booking and
 * today's working hours. The booking questions look at the main tiles in widgets and never at the
 * secondary ones. The working hours are worked out from the stored times, the panel's zone and the
 * caller's `now`, so nothing is cached and the same inputs give the same day. A field's place in
 * the struct ties it to its read in fromJson, and its key there must match the one in toJson.
 */
#include "core/domain/display_panel/display_panel.h"

#include "core/domain/display_panel/panel_locale_converter.h"
#include "core/domain/display_panel/time_of_day_converter.h"
#include "core/domain/json/json_reader.h"
#include "core/domain/json/json_writer.h"
#include "core/domain/json/text_form.h"
#include "core/domain/time/time_zone_lookup.h"

#include <algorithm>

using namespace TimeOfDayConverter;
using namespace PanelLocaleConverter;

namespace {
// Today's date on the panel's calendar, or nothing when the zone is unknown: a zone name from the server
// that the database lacks must not take the screens down.
std::optional<std::pair<QTimeZone, QDate>> panelToday(const QString& zoneName, TimePoint now) {
  // Only UnknownTimeZone is turned into an empty result; another exception would pass through to
  // the caller.
  try {
    const QTimeZone zone = timeZoneNamed(zoneName);
    // The date depends on the zone: 23:30 UTC on 1 May is already 01:30 on 2 May in Berlin. The
    // zone is returned with it so that callers need no second lookup.
    return std::pair{zone, ZonedDateTime(now, zone).date()};
  } catch (const UnknownTimeZone&) {
    return std::nullopt;
  }
}
} // namespace

// The panel's own flag is tested first and overrules the tiles. With no main tiles any_of is
// false, so nothing is offered even when the flag is set.
bool DisplayPanel::allowDisplayBooking() const {
  return allowBooking && std::any_of(widgets.begin(), widgets.end(),
                                     [](const DisplayItem& tile) { return tile.allowBooking; });
}

// Looks at the tiles alone, not at the panel's allowBooking flag. A tile without a resource id
// never matches, because an empty optional is unequal to every string. When several tiles show the
// same resource, one that allows booking is enough.
bool DisplayPanel::tileAllowsBooking(const QString& resourceId) const {
  return std::any_of(widgets.begin(), widgets.end(), [&resourceId](const DisplayItem& tile) {
    return tile.resourceId == resourceId && tile.allowBooking;
  });
}

// Drops resources that have no main tile. As with tileAllowsBooking, the panel's own flag is not
// consulted, so a list with entries does not mean that allowDisplayBooking is true.
QList<Resource> DisplayPanel::bookableResources(const QList<Resource>& resources) const {
  QList<Resource> bookable;
  std::copy_if(resources.begin(), resources.end(), std::back_inserter(bookable),
               [this](const Resource& resource) { return tileAllowsBooking(resource.id); });
  return bookable;
}

std::optional<ZonedDateTime> DisplayPanel::activeFromDate(TimePoint now) const {
  // The zone is looked up only when a start time is set; a missing start and an unknown zone both
  // end as nothing.
  const auto today = activeFrom ? panelToday(timezone, now) : std::nullopt;
  if (!today) {
    return std::nullopt;
  }
  // The pair holds the zone first and the date second, while toDateTimeOnDay takes the date before
  // the zone.
  return toDateTimeOnDay(*activeFrom, today->second, today->first, now);
}

// The end needs the start for comparison, so a panel with an end time but no start time has no end
// either.
std::optional<ZonedDateTime> DisplayPanel::activeToDate(TimePoint now) const {
  const auto from = activeFromDate(now);
  // Uses the same `now` as the start above, so both are placed on the same calendar day before the
  // comparison.
  const auto today = from && activeTo ? panelToday(timezone, now) : std::nullopt;
  if (!today) {
    return std::nullopt;
  }
  const auto& [zone, day] = *today;
  const auto to = toDateTimeOnDay(*activeTo, day, zone, now);
  // From 08:00 to 18:00 the end is after the start and stays on today's date. From 22:00 to 06:00
  // it is not, so it is built again one day later. Equal times, such as 08:00 and 08:00, also move
  // the end to the next day. An end that could not be placed today is returned as nothing without
  // trying tomorrow.
  return !to || to->isAfter(*from) ? to : toDateTimeOnDay(*activeTo, day.addDays(1), zone, now);
}

// Copies the whole panel, then swaps in the changed device information. Passing nothing clears the
// code but keeps the rest of the device information.
DisplayPanel DisplayPanel::withSettingsCode(std::optional<QString> code) const {
  DisplayPanel copy = *this;
  // The check keeps the optional from being dereferenced when empty, and no device information is
  // made up just to hold a code.
  if (copy.deviceInfo) {
    copy.deviceInfo = copy.deviceInfo->withSettingsCode(std::move(code));
  }
  return copy;
}

// Passes an empty member order, for callers that have only the parsed object and not the order of
// the original text.
DisplayPanel DisplayPanel::fromJson(const QJsonObject& json) {
  return fromJson(json, MemberOrder());
}

// Each read fills the struct field at the same position, so a new field needs its read at the
// matching place. Many neighbours share a type, such as the colours and the flags, and a swap
// among them would compile. Id, name, timezone and secret are read as required. The layout falls
// back to grid and the scanner type to none, so both always hold a value, while the scanner
// position may stay empty. Among the flags read with boolOr, only allow_interaction passes true as
// its fallback.
DisplayPanel DisplayPanel::fromJson(const QJsonObject& json, const MemberOrder& order) {
  const JsonReader r(json, order);
  // Braced initialisation reads the keys in field order, so the first failure is the first field's.
  return DisplayPanel{
      r.requiredString(QStringLiteral("id")),
      r.requiredString(QStringLiteral("name")),
      r.requiredString(QStringLiteral("timezone")),
      r.optionalString(QStringLiteral("pairing_code")),
      r.optionalString(QStringLiteral("personal_access_token")),
      r.requiredString(QStringLiteral("secret")),
      r.optionalBool(QStringLiteral("has_touch")),
      r.optionalDouble(QStringLiteral("inactive_brightness")),
      r.optionalRecord<Organization>(QStringLiteral("organization")),
      r.listOr<DisplayItem>(QStringLiteral("widgets")),
      r.listOr<DisplayItem>(QStringLiteral("secondary_widgets")),
      todFromJson(r.value(QStringLiteral("active_from")), QStringLiteral("active_from")),
      todFromJson(r.value(QStringLiteral("active_to")), QStringLiteral("active_to")),
      widgetsPerPageFromCount(r.optionalInt(QStringLiteral("max_widgets_per_page"))),
      r.boolOr(QStringLiteral("anonymize")),
      r.optionalString(QStringLiteral("active_days")),
      r.optionalRecord<DeviceInfo>(QStringLiteral("device_info")),
      r.optionalEnumOr(QStringLiteral("layout"), DisplayPanelLayoutType::grid)
          .value_or(DisplayPanelLayoutType::grid),
      r.boolOr(QStringLiteral("show_qr_codes")),
      r.stringMapOr(QStringLiteral("title_i18n")),
      r.stringMapOr(QStringLiteral("subtitle_i18n")),
      r.stringMapOr(QStringLiteral("success_message_i18n")),
      r.optionalRecord<ImageModel>(QStringLiteral("start_background_image")),
      r.optionalRecord<ImageModel>(QStringLiteral("background_image")),
      r.optionalString(QStringLiteral("start_background_color")),
      r.optionalString(QStringLiteral("background_color")),
      r.optionalString(QStringLiteral("accent_color")),
      r.optionalString(QStringLiteral("container_color")),
      r.optionalString(QStringLiteral("secondary_color")),
      r.optionalString(QStringLiteral("text_color")),
      r.optionalString(QStringLiteral("secondary_text_color")),
      r.optionalString(QStringLiteral("tertiary_text_color")),
      r.optionalString(QStringLiteral("primary_action_color")),
      r.optionalString(QStringLiteral("input_background_color")),
      r.optionalDouble(QStringLiteral("input_opacity")),
      r.optionalEnumOr(QStringLiteral("scanner_position"), DisplayScannerPosition::unknown),
      r.boolOr(QStringLiteral("allow_booking")),
      r.boolOr(QStringLiteral("allow_anonymous_booking")),
      r.boolOr(QStringLiteral("allow_check_in")),
      r.boolOr(QStringLiteral("allow_check_out")),
      r.boolOr(QStringLiteral("show_start_screen")),
      r.boolOr(QStringLiteral("allow_off_schedule")),
      r.boolOr(QStringLiteral("check_in_all")),
      r.boolOr(QStringLiteral("closed")),
      r.boolOr(QStringLiteral("allow_interaction"), true),
      r.stringMapOr(QStringLiteral("closed_message_i18n")),
      localesFromJson(r, QStringLiteral("locales")),
      localeFromString(r.optionalString(QStringLiteral("default_locale"))),
      r.optionalRecord<ImageModel>(QStringLiteral("start_logo_image")),
      r.optionalRecord<ImageModel>(QStringLiteral("logo_image")),
      r.optionalEnum<ScannerType>(QStringLiteral("scanner_type")).value_or(ScannerType::none),
  };
}

// Uses the server's key names, which often differ from the field names: brightness is
// "inactive_brightness", token is "personal_access_token" and allowCheckout is "allow_check_out".
// The secret is written with its value because fromJson requires it. Times and locales go through
// the counterparts of the converters used for reading. A QJsonObject sorts its keys, so the result
// does not carry the language order of the localized texts.
QJsonObject DisplayPanel::toJson() const {
  return {
      {QStringLiteral("id"), id},
      {QStringLiteral("name"), name},
      {QStringLiteral("timezone"), timezone},
      {QStringLiteral("pairing_code"), toJsonValue(pairingCode)},
      {QStringLiteral("personal_access_token"), toJsonValue(token)},
      {QStringLiteral("secret"), secret},
      {QStringLiteral("has_touch"), toJsonValue(hasTouch)},
      {QStringLiteral("inactive_brightness"), toJsonValue(brightness)},
      {QStringLiteral("organization"), toJsonValue(organization)},
      {QStringLiteral("widgets"), toJsonValue(widgets)},
      {QStringLiteral("secondary_widgets"), toJsonValue(secondaryWidgets)},
      {QStringLiteral("active_from"), todToJson(activeFrom)},
      {QStringLiteral("active_to"), todToJson(activeTo)},
      {QStringLiteral("max_widgets_per_page"), toJsonValue(maxWidgetsPerPage)},
      {QStringLiteral("anonymize"), anonymize},
      {QStringLiteral("active_days"), toJsonValue(activeDays)},
      {QStringLiteral("device_info"), toJsonValue(deviceInfo)},
      {QStringLiteral("layout"), toJsonValue(layout)},
      {QStringLiteral("show_qr_codes"), showQrCodes},
      {QStringLiteral("title_i18n"), toJsonValue(titleLoc)},
      {QStringLiteral("subtitle_i18n"), toJsonValue(subtitleLoc)},
      {QStringLiteral("success_message_i18n"), toJsonValue(successLoc)},
      {QStringLiteral("start_background_image"), toJsonValue(startBackgroundImage)},
      {QStringLiteral("background_image"), toJsonValue(backgroundImage)},
      {QStringLiteral("start_background_color"), toJsonValue(startBackgroundColor)},
      {QStringLiteral("background_color"), toJsonValue(backgroundColor)},
      {QStringLiteral("accent_color"), toJsonValue(accentColor)},
      {QStringLiteral("container_color"), toJsonValue(containerColor)},
      {QStringLiteral("secondary_color"), toJsonValue(secondaryColor)},
      {QStringLiteral("text_color"), toJsonValue(textColor)},
      {QStringLiteral("secondary_text_color"), toJsonValue(secondaryTextColor)},
      {QStringLiteral("tertiary_text_color"), toJsonValue(tertiaryTextColor)},
      {QStringLiteral("primary_action_color"), toJsonValue(primaryActionColor)},
      {QStringLiteral("input_background_color"), toJsonValue(inputBackgroundColor)},
      {QStringLiteral("input_opacity"), toJsonValue(inputOpacity)},
      {QStringLiteral("scanner_position"), toJsonValue(scannerPosition)},
      {QStringLiteral("allow_booking"), allowBooking},
      {QStringLiteral("allow_anonymous_booking"), allowAnonymousBooking},
      {QStringLiteral("allow_check_in"), allowCheckIn},
      {QStringLiteral("allow_check_out"), allowCheckout},
      {QStringLiteral("show_start_screen"), showStartScreen},
      {QStringLiteral("allow_off_schedule"), allowOffSchedule},
      {QStringLiteral("check_in_all"), checkInAll},
      {QStringLiteral("closed"), closed},
      {QStringLiteral("allow_interaction"), allowInteraction},
      {QStringLiteral("closed_message_i18n"), toJsonValue(closedMessageLoc)},
      {QStringLiteral("locales"), localesToJson(availableLocales)},
      {QStringLiteral("default_locale"), localeToString(defaultLocale)},
      {QStringLiteral("start_logo_image"), toJsonValue(startLogo)},
      {QStringLiteral("logo_image"), toJsonValue(logo)},
      {QStringLiteral("scanner_type"), toJsonValue(scannerType)},
  };
}

// Labels are the field names, not the JSON keys. Token and secret go through secret() rather than
// field(), and a new confidential field needs the same treatment. Unlike the defaulted comparison,
// this list does not pick up new fields by itself; they must be added here as well as in fromJson
// and toJson.
QString DisplayPanel::toString() const {
  return TextForm(QStringLiteral("DisplayPanel"))
      .field(u"id", id)
      .field(u"name", name)
      .field(u"timezone", timezone)
      .field(u"pairingCode", pairingCode)
      .secret(u"token", token)
      .secret(u"secret", secret)
      .field(u"hasTouch", hasTouch)
      .field(u"brightness", brightness)
      .field(u"organization", organization)
      .field(u"widgets", widgets)
      .field(u"secondaryWidgets", secondaryWidgets)
      .field(u"activeFrom", activeFrom)
      .field(u"activeTo", activeTo)
      .field(u"maxWidgetsPerPage", maxWidgetsPerPage)
      .field(u"anonymize", anonymize)
      .field(u"activeDays", activeDays)
      .field(u"deviceInfo", deviceInfo)
      .field(u"layout", layout)
      .field(u"showQrCodes", showQrCodes)
      .field(u"titleLoc", titleLoc)
      .field(u"subtitleLoc", subtitleLoc)
      .field(u"successLoc", successLoc)
      .field(u"startBackgroundImage", startBackgroundImage)
      .field(u"backgroundImage", backgroundImage)
      .field(u"startBackgroundColor", startBackgroundColor)
      .field(u"backgroundColor", backgroundColor)
      .field(u"accentColor", accentColor)
      .field(u"containerColor", containerColor)
      .field(u"secondaryColor", secondaryColor)
      .field(u"textColor", textColor)
      .field(u"secondaryTextColor", secondaryTextColor)
      .field(u"tertiaryTextColor", tertiaryTextColor)
      .field(u"primaryActionColor", primaryActionColor)
      .field(u"inputBackgroundColor", inputBackgroundColor)
      .field(u"inputOpacity", inputOpacity)
      .field(u"scannerPosition", scannerPosition)
      .field(u"allowBooking", allowBooking)
      .field(u"allowAnonymousBooking", allowAnonymousBooking)
      .field(u"allowCheckIn", allowCheckIn)
      .field(u"allowCheckout", allowCheckout)
      .field(u"showStartScreen", showStartScreen)
      .field(u"allowOffSchedule", allowOffSchedule)
      .field(u"checkInAll", checkInAll)
      .field(u"closed", closed)
      .field(u"allowInteraction", allowInteraction)
      .field(u"closedMessageLoc", closedMessageLoc)
      .field(u"availableLocales", availableLocales)
      .field(u"defaultLocale", defaultLocale)
      .field(u"startLogo", startLogo)
      .field(u"logo", logo)
      .field(u"scannerType", scannerType)
      .str();
}
