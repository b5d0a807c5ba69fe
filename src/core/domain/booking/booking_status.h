#pragma once

#include "core/domain/json/enum_table.h"

// The state of a booking. `none` also stands for every status the terminal does not know.
enum class BookingStatus { reserved, requested, accepted, rejected, canceled, expired, none };

template <> const EnumTable<BookingStatus>& enumTable<BookingStatus>();
