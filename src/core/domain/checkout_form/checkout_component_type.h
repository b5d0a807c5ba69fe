#pragma once

#include "core/domain/json/enum_table.h"

// How a form component is rendered. The indexes are fixed; `unknown` stands for every type the
// terminal does not render.
enum class CheckoutComponentType {
  text,
  select,
  row,
  date,
  radio,
  divider,
  country,
  personalizationGroup,
  checkbox,
  mobile,
  group,
  datetime,
  textarea,
  multiSelect,
  number,
  richSelect,
  documentAcceptance,
  unknown,
};

template <> const EnumTable<CheckoutComponentType>& enumTable<CheckoutComponentType>();
