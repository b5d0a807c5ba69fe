#pragma once

#include "core/domain/json/enum_table.h"

#include <QString>

class L10n;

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

// The position's name on the settings page; no scanner and an unknown position share one text.
QString localize(DisplayScannerPosition position, const L10n& l10n);
