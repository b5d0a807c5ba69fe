/*
 * Declares the check-in and check-out scan types and their text table.
 */
#pragma once

#include "core/domain/json/enum_table.h"

enum class ScanType { checkIn, checkOut };

template <> const EnumTable<ScanType>& enumTable<ScanType>();
