#pragma once

#include <span>

// One icon of the icon font by its name in the font's metadata ("house").
struct FaIconTableEntry {
  const char* name;
  char32_t codePoint;
};

// Generated at build time from the icon font's package metadata.
std::span<const FaIconTableEntry> faIconTable();
