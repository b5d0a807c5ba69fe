/*
 * Supplies the name tables for the three printer enums as specializations of enumTable. Each
 * function builds its table on the first call and returns a reference to that one object
 * afterwards. The header declares the specializations, so code that includes it uses these and
 * does not instantiate the general template.
 */
#include "core/domain/print/printer_kinds.h"

template <> const EnumTable<PrinterConnectionType>& enumTable<PrinterConnectionType>() {
  using E = PrinterConnectionType;
  // A function-local static is initialized once, even with concurrent first calls, and callers may
  // hold the reference while the program runs.
  static const EnumTable<PrinterConnectionType> table(QStringLiteral("PrinterConnectionType"),
                                                      {
                                                          {E::usb, "usb", "usb"},
                                                          {E::bluetooth, "bluetooth", "bluetooth"},
                                                          {E::ble, "ble", "ble"},
                                                          {E::network, "network", "network"},
                                                      });
  return table;
}

template <> const EnumTable<PrinterSourceType>& enumTable<PrinterSourceType>() {
  using E = PrinterSourceType;
  // Each row pairs an enumerator with two strings, which are equal in these tables. Nothing ties
  // the rows to the enum at compile time, so a new enumerator needs its row added by hand.
  static const EnumTable<PrinterSourceType> table(QStringLiteral("PrinterSourceType"),
                                                  {
                                                      {E::brother, "brother", "brother"},
                                                      {E::others, "others", "others"},
                                                  });
  return table;
}

template <> const EnumTable<PrinterPaperType>& enumTable<PrinterPaperType>() {
  using E = PrinterPaperType;
  static const EnumTable<PrinterPaperType> table(QStringLiteral("PrinterPaperType"),
                                                 {
                                                     {E::receipt, "receipt", "receipt"},
                                                     {E::label, "label", "label"},
                                                 });
  return table;
}
