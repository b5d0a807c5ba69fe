#pragma once

#include "core/domain/error/error_type.h"
#include "core/domain/json/enum_table.h"

#include <optional>

// The server's verdict on a scanned ticket. Only `valid` is a successful scan.
enum class ScanStatus { valid, invalid, scanned, unpaid, tooEarly, tooLate, resourceNotAllowed };

template <> const EnumTable<ScanStatus>& enumTable<ScanStatus>();

// The error a refused scan shows as; nothing for a valid scan.
std::optional<ErrorType> errorType(ScanStatus status);
