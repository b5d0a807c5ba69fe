/*
 * Gives each scanner position its fixed texts and its translated name. The table pairs a position
 * with two spellings, while localize goes from the position straight to an L10n text without
 * consulting the table. A new position therefore needs both a row and a case.
 */
#include "core/domain/display_panel/display_scanner_position.h"

#include "l10n/l10n.h"

template <> const EnumTable<DisplayScannerPosition>& enumTable<DisplayScannerPosition>() {
  using E = DisplayScannerPosition;
  // Built on the first call and shared afterwards, so the returned reference stays valid until the
  // program exits. The spellings differ for the placed positions: topCenter carries "topCenter"
  // and "top-center".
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

QString localize(DisplayScannerPosition position, const L10n& l10n) {
  // There is no default case, so a compiler with switch warnings on can point out a position added
  // without a name.
  switch (position) {
  case DisplayScannerPosition::topCenter:
    return l10n.topCenter();
  case DisplayScannerPosition::topRight:
    return l10n.topRight();
  case DisplayScannerPosition::topLeft:
    return l10n.topLeft();
  case DisplayScannerPosition::bottomCenter:
    return l10n.bottomCenter();
  case DisplayScannerPosition::bottomRight:
    return l10n.bottomRight();
  case DisplayScannerPosition::bottomLeft:
    return l10n.bottomLeft();
  case DisplayScannerPosition::rightCenter:
    return l10n.rightCenter();
  case DisplayScannerPosition::leftCenter:
    return l10n.leftCenter();
  // Both leave the switch for the shared text below.
  case DisplayScannerPosition::none:
  case DisplayScannerPosition::unknown:
    break;
  }
  return l10n.noScanner();
}
