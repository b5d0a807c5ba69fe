#pragma once

#include "core/domain/json/enum_table.h"

// Where a holder's last operation stands; `request` means one is running.
enum class StateStatus { initial, request, success, failure };

template <> const EnumTable<StateStatus>& enumTable<StateStatus>();
