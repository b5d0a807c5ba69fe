/*
 * Reads a checkout form's component tree from JSON, writes it back, compares it and picks the
 * children to show. Reading starts in fromJson and alternates between componentAt, which builds
 * one node, and childrenAt, which builds its two child lists and carries the depth along. A new
 * field has to be added to the struct, componentAt, operator==, toJson and toString together;
 * forgetting one of the last three loses it there without a compile error.
 */
#include "core/domain/checkout_form/checkout_component.h"

#include "core/domain/json/json_reader.h"
#include "core/domain/json/json_writer.h"
#include "core/domain/json/text_form.h"

#include <tuple>

QList<CheckoutComponent> CheckoutComponent::allComponents() const {
  // This is a copy, as are the children returned, so changing them leaves the tree as it was. An
  // absent list counts as empty.
  QList<CheckoutComponent> children = components.value_or(QList<CheckoutComponent>{});
  for (const auto& child : collapsableComponents.value_or(QList<CheckoutComponent>{})) {
    // Only the rule list decides; the separate `required` flag is not consulted. A collapsable
    // child with validation ["required"] is added, but one with required = true and no validation
    // is left out.
    if (child.validation && child.validation->contains(QStringLiteral("required"))) {
      children.append(child);
    }
  }
  // Filtering after the merge covers both lists. With components [text, unknown] and one required
  // collapsable date, the result is [text, date]. Hidden children stay in.
  children.removeIf([](const CheckoutComponent& c) { return c.type == CheckoutComponentType::unknown; });
  return children;
}

bool CheckoutComponent::operator==(const CheckoutComponent& other) const {
  const auto fields = [](const CheckoutComponent& c) {
    // std::tie gathers references, so no field is copied for the comparison. Comparing the two
    // child lists calls this operator again for each pair of children, down the whole tree. A
    // field missing from this list would be ignored by equality.
    return std::tie(c.type, c.key, c.isInput, c.hasComponents, c.hidden, c.label, c.tooltip, c.value, c.hint,
                    c.autocomplete, c.validation, c.inputType, c.disabled, c.isValid, c.required, c.isHtml,
                    c.title, c.description, c.placeholder, c.optionsUrl, c.options, c.components,
                    c.collapsableComponents, c.meta, c.validationMessages, c.bookingId,
                    c.allowBookingRemoval);
  };
  return fields(*this) == fields(other);
}

namespace {
// Every reader of a form walks its tree by recursion: the tree must stay shallow.
constexpr int kMaxDepth = 32;

// Declared ahead because childrenAt and componentAt call each other.
CheckoutComponent componentAt(const QJsonObject& json, int depth);

// Reads one child list of a node at the given depth. An absent list stays nullopt, which keeps it
// distinct from an empty one.
std::optional<QList<CheckoutComponent>> childrenAt(const JsonReader& r, const QString& key, int depth) {
  return r.optionalList<CheckoutComponent>(key, [&key, depth](const QJsonObject& child) {
    // Here depth is the parent's level. A parent at level 31 may have children at level 32, but
    // any child of a level 32 node throws, which fails the whole read instead of cutting the tree
    // short. The check runs before the child is built, so recursion stops at the limit.
    if (depth >= kMaxDepth) {
      throw DecodeError(
          DecodeError::Kind::format,
          QStringLiteral("\"%1\" nests components deeper than %2 levels").arg(key).arg(kMaxDepth));
    }
    return componentAt(child, depth + 1);
  });
}

CheckoutComponent componentAt(const QJsonObject& json, int depth) {
  const JsonReader r(json);
  const QString valueKey = QStringLiteral("value");
  // The order must follow the field declarations, as many neighbours share a type and would swap
  // unnoticed. `value` is kept as raw JSON because an answer may have any type; 0 or false is thus
  // a present value, not nullopt. A missing "validationMessages" becomes an empty object.
  return CheckoutComponent{
      r.requiredEnumOr<CheckoutComponentType>(QStringLiteral("type"), CheckoutComponentType::unknown),
      r.requiredString(QStringLiteral("key")),
      r.requiredBool(QStringLiteral("isInput")),
      r.requiredBool(QStringLiteral("hasComponents")),
      r.requiredBool(QStringLiteral("hidden")),
      r.optionalString(QStringLiteral("label")),
      r.optionalString(QStringLiteral("tooltip")),
      r.isMissing(valueKey) ? std::nullopt : std::optional<QJsonValue>(r.value(valueKey)),
      r.optionalString(QStringLiteral("hint")),
      r.optionalString(QStringLiteral("autocomplete")),
      r.optionalStringList(QStringLiteral("validation")),
      r.optionalString(QStringLiteral("inputType")),
      r.optionalBool(QStringLiteral("disabled")),
      r.optionalBool(QStringLiteral("isValid")),
      r.optionalBool(QStringLiteral("required")),
      r.optionalBool(QStringLiteral("isHtml")),
      r.optionalString(QStringLiteral("title")),
      r.optionalString(QStringLiteral("description")),
      r.optionalString(QStringLiteral("placeholder")),
      r.optionalString(QStringLiteral("optionsUrl")),
      r.optionalList<CheckoutComponentOption>(QStringLiteral("options")),
      childrenAt(r, QStringLiteral("components"), depth),
      childrenAt(r, QStringLiteral("collapsableComponents"), depth),
      r.optionalObject(QStringLiteral("meta")),
      r.optionalObject(QStringLiteral("validationMessages")).value_or(QJsonObject{}),
      r.optionalString(QStringLiteral("bookingId")),
      r.boolOr(QStringLiteral("allowBookingRemoval")),
  };
}
} // namespace

CheckoutComponent CheckoutComponent::fromJson(const QJsonObject& json) {
  // The root counts as level 1, so each call starts a fresh count.
  return componentAt(json, 1);
}

QJsonObject CheckoutComponent::toJson() const {
  // `validationMessages` is not optional, so a node read without it is written with an empty
  // object.
  return {
      {QStringLiteral("type"), toJsonValue(type)},
      {QStringLiteral("key"), key},
      {QStringLiteral("isInput"), isInput},
      {QStringLiteral("hasComponents"), hasComponents},
      {QStringLiteral("hidden"), hidden},
      {QStringLiteral("label"), toJsonValue(label)},
      {QStringLiteral("tooltip"), toJsonValue(tooltip)},
      {QStringLiteral("value"), toJsonValue(value)},
      {QStringLiteral("hint"), toJsonValue(hint)},
      {QStringLiteral("autocomplete"), toJsonValue(autocomplete)},
      {QStringLiteral("validation"), toJsonValue(validation)},
      {QStringLiteral("inputType"), toJsonValue(inputType)},
      {QStringLiteral("disabled"), toJsonValue(disabled)},
      {QStringLiteral("isValid"), toJsonValue(isValid)},
      {QStringLiteral("required"), toJsonValue(required)},
      {QStringLiteral("isHtml"), toJsonValue(isHtml)},
      {QStringLiteral("title"), toJsonValue(title)},
      {QStringLiteral("description"), toJsonValue(description)},
      {QStringLiteral("placeholder"), toJsonValue(placeholder)},
      {QStringLiteral("optionsUrl"), toJsonValue(optionsUrl)},
      {QStringLiteral("options"), toJsonValue(options)},
      {QStringLiteral("components"), toJsonValue(components)},
      {QStringLiteral("collapsableComponents"), toJsonValue(collapsableComponents)},
      {QStringLiteral("meta"), toJsonValue(meta)},
      {QStringLiteral("validationMessages"), validationMessages},
      {QStringLiteral("bookingId"), toJsonValue(bookingId)},
      {QStringLiteral("allowBookingRemoval"), allowBookingRemoval},
  };
}

QString CheckoutComponent::toString() const {
  return TextForm(QStringLiteral("CheckoutComponent"))
      .field(u"type", type)
      .field(u"key", key)
      .field(u"isInput", isInput)
      .field(u"hasComponents", hasComponents)
      .field(u"hidden", hidden)
      .field(u"label", label)
      .field(u"tooltip", tooltip)
      .field(u"value", value)
      .field(u"hint", hint)
      .field(u"autocomplete", autocomplete)
      .field(u"validation", validation)
      .field(u"inputType", inputType)
      .field(u"disabled", disabled)
      .field(u"isValid", isValid)
      .field(u"required", required)
      .field(u"isHtml", isHtml)
      .field(u"title", title)
      .field(u"description", description)
      .field(u"placeholder", placeholder)
      .field(u"optionsUrl", optionsUrl)
      .field(u"options", options)
      .field(u"components", components)
      .field(u"collapsableComponents", collapsableComponents)
      .field(u"meta", meta)
      .field(u"validationMessages", QJsonValue(validationMessages))
      .field(u"bookingId", bookingId)
      .field(u"allowBookingRemoval", allowBookingRemoval)
      .str();
}
