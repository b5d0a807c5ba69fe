# Writes the icon-name table of the icon font from its package metadata (icons.yml): every icon drawn in
# the regular or solid style, by name, with its code point. Brand icons are left out: the brands font is
# not shipped. Run as: cmake -DSOURCE=icons.yml -DTARGET=out.cpp -P generate_fa_icon_table.cmake

if(NOT EXISTS "${SOURCE}")
  message(FATAL_ERROR "Icon metadata ${SOURCE} is missing: run scripts/setup first.")
endif()

# Only the lines that matter: icon names (top level), their styles and their code point.
file(STRINGS "${SOURCE}" lines REGEX "^[^ #].*:$|^  unicode: |^    - (solid|regular|brands)$")

set(entries "")
set(name "")
set(drawn FALSE)
set(code "")
macro(flush_icon)
  if(NOT name STREQUAL "" AND drawn AND NOT code STREQUAL "")
    string(APPEND entries "    {\"${name}\", 0x${code}},\n")
  endif()
  set(drawn FALSE)
  set(code "")
endmacro()

foreach(line IN LISTS lines)
  if(line MATCHES "^'?([^' ]+)'?:$")
    flush_icon()
    set(name "${CMAKE_MATCH_1}")
  elseif(line MATCHES "^  unicode: '?([0-9a-f]+)'?$")
    set(code "${CMAKE_MATCH_1}")
  elseif(line MATCHES "^    - (solid|regular)$")
    set(drawn TRUE)
  endif()
endforeach()
flush_icon()

if(entries STREQUAL "")
  message(FATAL_ERROR "No icons found in ${SOURCE}")
endif()

get_filename_component(source_name "${SOURCE}" NAME)
file(WRITE "${TARGET}.tmp" "// Generated from the icon font's ${source_name}; do not edit.
#include \"ui/utilities/fa_icon_table.h\"

namespace {
const FaIconTableEntry entries[] = {
${entries}};
} // namespace

std::span<const FaIconTableEntry> faIconTable() { return entries; }
")
file(COPY_FILE "${TARGET}.tmp" "${TARGET}" ONLY_IF_DIFFERENT)
file(REMOVE "${TARGET}.tmp")
