/*
 * Supplies the table that ties each component type to its text spellings.
 */
#include "core/domain/checkout_form/checkout_component_type.h"

template <> const EnumTable<CheckoutComponentType>& enumTable<CheckoutComponentType>() {
  using E = CheckoutComponentType;
  // The two spellings differ only for the four names of two words: multiSelect, for example, pairs
  // "multiSelect" with "multi-select", as do personalizationGroup, richSelect and
  // documentAcceptance. The table is built once, on the first call, and callers share it by
  // reference.
  static const EnumTable<CheckoutComponentType> table(
      QStringLiteral("CheckoutComponentType"),
      {
          {E::text, "text", "text"},
          {E::select, "select", "select"},
          {E::row, "row", "row"},
          {E::date, "date", "date"},
          {E::radio, "radio", "radio"},
          {E::divider, "divider", "divider"},
          {E::country, "country", "country"},
          {E::personalizationGroup, "personalizationGroup", "personalization-group"},
          {E::checkbox, "checkbox", "checkbox"},
          {E::mobile, "mobile", "mobile"},
          {E::group, "group", "group"},
          {E::datetime, "datetime", "datetime"},
          {E::textarea, "textarea", "textarea"},
          {E::multiSelect, "multiSelect", "multi-select"},
          {E::number, "number", "number"},
          {E::richSelect, "richSelect", "rich-select"},
          {E::documentAcceptance, "documentAcceptance", "document-acceptance"},
          {E::unknown, "unknown", "unknown"},
      });
  return table;
}
