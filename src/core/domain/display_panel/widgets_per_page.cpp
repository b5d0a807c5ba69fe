/*
 * Converts between a wanted number of tiles and the fixed page sizes. widgetsPerPageFromCount
 * walks the table's values and measures each with tileCount, so a new size needs a row and a case
 * there.
 */
#include "core/domain/display_panel/widgets_per_page.h"

template <> const EnumTable<WidgetsPerPage>& enumTable<WidgetsPerPage>() {
  using E = WidgetsPerPage;
  static const EnumTable<WidgetsPerPage> table(QStringLiteral("WidgetsPerPage"),
                                               {
                                                   {E::count1, "count1", "count1"},
                                                   {E::count2, "count2", "count2"},
                                                   {E::count3, "count3", "count3"},
                                                   {E::count4, "count4", "count4"},
                                                   {E::count6, "count6", "count6"},
                                                   {E::count9, "count9", "count9"},
                                               });
  return table;
}

int tileCount(WidgetsPerPage value) {
  switch (value) {
  case WidgetsPerPage::count1:
    return 1;
  case WidgetsPerPage::count2:
    return 2;
  case WidgetsPerPage::count3:
    return 3;
  case WidgetsPerPage::count4:
    return 4;
  case WidgetsPerPage::count6:
    return 6;
  case WidgetsPerPage::count9:
    return 9;
  }
  // Reached only by a value outside the enumeration; four matches the fallback used below.
  return 4;
}

WidgetsPerPage widgetsPerPageFromCount(std::optional<qint64> wanted) {
  if (!wanted) {
    return WidgetsPerPage::count4;
  }
  // The first fit wins, so the rows must stay in ascending order for it to be the smallest. Five
  // gives count6, zero or a negative number count1.
  for (const auto value : enumTable<WidgetsPerPage>().values()) {
    if (tileCount(value) >= *wanted) {
      return value;
    }
  }
  return WidgetsPerPage::count4;
}
