/*
 * Ties the two scan directions to their texts, such as checkIn to "check_in", in a table built
 * once on the first call.
 */
#include "core/domain/scan/scan_type.h"

template <> const EnumTable<ScanType>& enumTable<ScanType>() {
  static const EnumTable<ScanType> table(QStringLiteral("ScanType"),
                                         {
                                             {ScanType::checkIn, "checkIn", "check_in"},
                                             {ScanType::checkOut, "checkOut", "check_out"},
                                         });
  return table;
}
