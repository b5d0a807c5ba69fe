#pragma once

#include "core/beans/json/enum_table.h"

// Where the camera or scanner sits on the terminal.
enum class DisplayScannerPosition {
  topCenter,
  topRight,
  topLeft,
  bottomCenter,
  bottomRight,
  bottomLeft,
  rightCenter,
  leftCenter,
  none,    // no scanner mounted
  unknown, // the server named no position this terminal knows
};

template <> const EnumTable<DisplayScannerPosition>& enumTable<DisplayScannerPosition>();
