#pragma once

#include "core/domain/json/enum_table.h"

// Where the last operation of a holder stands; `request` means one is running.
enum class StateStatus {
  initial,
  request,
  success,
  failure,
};

template <> const EnumTable<StateStatus>& enumTable<StateStatus>();
