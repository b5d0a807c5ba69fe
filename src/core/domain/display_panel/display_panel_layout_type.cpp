/*
 * Builds the table that ties each tile arrangement to its texts, once on the first call, and
 * returns it by reference.
 */
#include "core/domain/display_panel/display_panel_layout_type.h"

template <> const EnumTable<DisplayPanelLayoutType>& enumTable<DisplayPanelLayoutType>() {
  using E = DisplayPanelLayoutType;
  static const EnumTable<DisplayPanelLayoutType> table(QStringLiteral("DisplayPanelLayoutType"),
                                                       {{E::grid, "grid", "grid"}, {E::map, "map", "map"}});
  return table;
}
