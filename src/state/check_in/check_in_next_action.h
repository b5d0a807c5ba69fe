#pragma once

#include "core/domain/json/enum_table.h"

// The selection step the booking screens show next; screens test for `time` by its order.
enum class CheckInNextAction { service, time };

template <> const EnumTable<CheckInNextAction>& enumTable<CheckInNextAction>();
