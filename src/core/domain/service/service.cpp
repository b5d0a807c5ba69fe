/*
 * Turns a bookable service into a record and back into JSON or readable text. fromJson reads the
 * members in one pass through a JsonReader, with a helper for the cancellation policy, which sits
 * one level deeper. toJson writes the same set of keys, and toString lists the same members under
 * their C++ names. A new member therefore has to be added to the struct and to all three methods.
 */
#include "core/domain/service/service.h"

#include "core/domain/json/id_text.h"
#include "core/domain/json/json_reader.h"
#include "core/domain/json/json_writer.h"
#include "core/domain/json/text_form.h"

namespace {
// Only an object carries a policy; any other value means there is none.
std::optional<QString> cancellationPolicyFromJson(const QJsonValue& value) {
  // The type is checked first, so a policy sent as null or as plain text gives no policy instead
  // of reaching the reader as an object.
  if (!value.isObject()) {
    return std::nullopt;
  }
  return JsonReader(value.toObject()).optionalString(QStringLiteral("formatted_conditions"));
}
} // namespace

// The id is the one member read through a required accessor. The others are read as optional or
// with a fallback, so callers have to expect a service without a name, currency or price.
Service Service::fromJson(const QJsonObject& json) {
  const JsonReader r(json);
  // The values are matched to the struct's members by position, not by key. Swapping neighbours of
  // one type, such as "price" and "starting_fee", would still compile and fill the wrong members.
  // Braces also fix the evaluation order from first to last, so the first bad member decides which
  // error is thrown.
  return Service{
      requiredIdText(r, QStringLiteral("id")),
      r.optionalString(QStringLiteral("name")),
      r.optionalString(QStringLiteral("slug")),
      r.optionalString(QStringLiteral("description")),
      r.optionalString(QStringLiteral("currency")),
      r.optionalDouble(QStringLiteral("price")),
      r.optionalDouble(QStringLiteral("starting_fee")),
      r.optionalInt(QStringLiteral("booking_interval")),
      r.optionalInt(QStringLiteral("calculation_interval")),
      r.optionalBool(QStringLiteral("has_flexible_duration")),
      r.optionalInt(QStringLiteral("min_duration")),
      r.optionalInt(QStringLiteral("max_duration")),
      r.optionalInt(QStringLiteral("uncharged_duration")),
      r.optionalBool(QStringLiteral("is_full_day")),
      r.optionalString(QStringLiteral("unit")),
      r.boolOr(QStringLiteral("price_hidden")),
      r.optionalString(QStringLiteral("price_label")),
      cancellationPolicyFromJson(r.value(QStringLiteral("cancellation_policy"))),
      r.boolOr(QStringLiteral("supports_instant_booking"), true),
      r.optionalRecord<ServiceGroup>(QStringLiteral("group")),
      r.boolOr(QStringLiteral("hidden")),
  };
}

// Members that may be absent go through toJsonValue, while the id and the plain booleans are
// inserted directly. Two names differ more than in style: billingPeriod is written as
// "calculation_interval", the key that fromJson reads it from.
QJsonObject Service::toJson() const {
  return {
      {QStringLiteral("id"), id},
      {QStringLiteral("name"), toJsonValue(name)},
      {QStringLiteral("slug"), toJsonValue(slug)},
      {QStringLiteral("description"), toJsonValue(description)},
      {QStringLiteral("currency"), toJsonValue(currency)},
      {QStringLiteral("price"), toJsonValue(price)},
      {QStringLiteral("starting_fee"), toJsonValue(startingFee)},
      {QStringLiteral("booking_interval"), toJsonValue(bookingInterval)},
      {QStringLiteral("calculation_interval"), toJsonValue(billingPeriod)},
      {QStringLiteral("has_flexible_duration"), toJsonValue(hasFlexibleDuration)},
      {QStringLiteral("min_duration"), toJsonValue(minDuration)},
      {QStringLiteral("max_duration"), toJsonValue(maxDuration)},
      {QStringLiteral("uncharged_duration"), toJsonValue(unchargedDuration)},
      {QStringLiteral("is_full_day"), toJsonValue(isFullDay)},
      {QStringLiteral("unit"), toJsonValue(unit)},
      {QStringLiteral("price_hidden"), priceHidden},
      {QStringLiteral("price_label"), toJsonValue(priceLabel)},
      {QStringLiteral("cancellation_policy"), toJsonValue(cancellationPolicy)},
      {QStringLiteral("supports_instant_booking"), supportsInstantBooking},
      {QStringLiteral("group"), toJsonValue(group)},
      {QStringLiteral("hidden"), hidden},
  };
}

// Each field call hands the form on to the next, so the text follows the order of these calls, and
// str() ends the chain.
QString Service::toString() const {
  return TextForm(QStringLiteral("Service"))
      .field(u"id", id)
      .field(u"name", name)
      .field(u"slug", slug)
      .field(u"description", description)
      .field(u"currency", currency)
      .field(u"price", price)
      .field(u"startingFee", startingFee)
      .field(u"bookingInterval", bookingInterval)
      .field(u"billingPeriod", billingPeriod)
      .field(u"hasFlexibleDuration", hasFlexibleDuration)
      .field(u"minDuration", minDuration)
      .field(u"maxDuration", maxDuration)
      .field(u"unchargedDuration", unchargedDuration)
      .field(u"isFullDay", isFullDay)
      .field(u"unit", unit)
      .field(u"priceHidden", priceHidden)
      .field(u"priceLabel", priceLabel)
      .field(u"cancellationPolicy", cancellationPolicy)
      .field(u"supportsInstantBooking", supportsInstantBooking)
      .field(u"group", group)
      .field(u"hidden", hidden)
      .str();
}
