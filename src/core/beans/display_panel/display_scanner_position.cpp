/*
 * Supplies the lookup table that ties each scanner position to its text spellings, for code that
 * asks for enumTable of this enum.
 */
#include "core/beans/display_panel/display_scanner_position.h"

template <> const EnumTable<DisplayScannerPosition>& enumTable<DisplayScannerPosition>() {
  using E = DisplayScannerPosition;
  // Built on the first call and kept until the program ends, so the returned reference stays
  // valid. Each row holds the enumerator, then a camel-case and a hyphenated spelling: topCenter
  // has "topCenter" and "top-center", while none and unknown are spelled alike in both. A new
  // enumerator needs its own row here.
  static const EnumTable<DisplayScannerPosition> table(QStringLiteral("DisplayScannerPosition"),
                                                       {
                                                           {E::topCenter, "topCenter", "top-center"},
                                                           {E::topRight, "topRight", "top-right"},
                                                           {E::topLeft, "topLeft", "top-left"},
                                                           {E::bottomCenter, "bottomCenter", "bottom-center"},
                                                           {E::bottomRight, "bottomRight", "bottom-right"},
                                                           {E::bottomLeft, "bottomLeft", "bottom-left"},
                                                           {E::rightCenter, "rightCenter", "right-center"},
                                                           {E::leftCenter, "leftCenter", "left-center"},
                                                           {E::none, "none", "none"},
                                                           {E::unknown, "unknown", "unknown"},
                                                       });
  return table;
}
