#pragma once

#include <QString>

#include <optional>

// The code point of the icon font's icon with this name ("house" gives 0xF015), drawn in the regular
// style where the font has it; nothing for an unknown or absent name.
std::optional<char32_t> faIconNamed(const std::optional<QString>& name);
