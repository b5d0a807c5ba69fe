#pragma once

#include "core/domain/json/enum_table.h"

// Which code scanner the check-in page starts.
enum class ScannerType {
  none,   // no scanner
  camera, // a camera looking for QR codes
  hid,    // a keyboard-wedge scanner that types the code and Enter
};

template <> const EnumTable<ScannerType>& enumTable<ScannerType>();
