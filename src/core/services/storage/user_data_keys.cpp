/*
 * Ties each storage key to its strings in one table, from which the entry names in the secure
 * store are taken.
 */
#include "core/services/storage/user_data_keys.h"

// Built at the first call and shared from then on. A new enumerator needs a row here too, since
// wiping the store walks this table.
template <> const EnumTable<UserDataKeys>& enumTable<UserDataKeys>() {
  using K = UserDataKeys;
  static const EnumTable<UserDataKeys> table(QStringLiteral("UserDataKeys"),
                                             {
                                                 {K::token, "token", "token"},
                                                 {K::pairingData, "pairingData", "pairingData"},
                                                 {K::dataHostRegion, "dataHostRegion", "dataHostRegion"},
                                                 {K::customHostUrl, "customHostUrl", "customHostUrl"},
                                                 {K::language, "language", "language"},
                                                 {K::printerData, "printerData", "printerData"},
                                             });
  return table;
}

// Changing a name leaves the value stored under the old one unreachable.
QString storageName(UserDataKeys key) {
  return enumTable<UserDataKeys>().name(key);
}
