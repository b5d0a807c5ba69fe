/*
 * Picks one printer from a listing in two passes, so an available default wins even over available
 * printers listed before it; failing that, list order decides.
 */
#include "core/services/print/system_printer.h"

#include <algorithm>

std::optional<SystemPrinter> choosePrinter(const QList<SystemPrinter>& printers) {
  const auto usableDefault = std::find_if(
      printers.begin(), printers.end(), [](const SystemPrinter& p) { return p.isDefault && p.isAvailable; });
  if (usableDefault != printers.end()) {
    return *usableDefault;
  }
  const auto usable =
      std::find_if(printers.begin(), printers.end(), [](const SystemPrinter& p) { return p.isAvailable; });
  if (usable != printers.end()) {
    return *usable;
  }
  return std::nullopt;
}
