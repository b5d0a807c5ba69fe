#pragma once

#include "core/domain/json/enum_table.h"

#include <QtGlobal>

#include <optional>

// How many tiles a page of the panel shows; kept for the server's sake, nothing reads it.
enum class WidgetsPerPage { count1, count2, count3, count4, count6, count9 };

template <> const EnumTable<WidgetsPerPage>& enumTable<WidgetsPerPage>();

int tileCount(WidgetsPerPage value);
// The smallest value that holds `count` tiles; no count, or more than nine, gives count4.
WidgetsPerPage widgetsPerPageFromCount(std::optional<qint64> count);
