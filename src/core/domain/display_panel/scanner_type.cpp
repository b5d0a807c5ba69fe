/*
 * Holds the table of scanner kinds, where both texts of a row are equal; it is built on first use
 * and later calls return the same object.
 */
#include "core/domain/display_panel/scanner_type.h"

template <> const EnumTable<ScannerType>& enumTable<ScannerType>() {
  using E = ScannerType;
  static const EnumTable<ScannerType> table(QStringLiteral("ScannerType"),
                                            {
                                                {E::none, "none", "none"},
                                                {E::camera, "camera", "camera"},
                                                {E::hid, "hid", "hid"},
                                            });
  return table;
}
