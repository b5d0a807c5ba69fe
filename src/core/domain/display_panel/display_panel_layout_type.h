#pragma once

#include "core/domain/json/enum_table.h"

// How the panel arranges its tiles; kept for the server's sake, nothing reads it.
enum class DisplayPanelLayoutType { grid, map };

template <> const EnumTable<DisplayPanelLayoutType>& enumTable<DisplayPanelLayoutType>();
