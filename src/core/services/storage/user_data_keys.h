#pragma once

#include "core/domain/json/enum_table.h"

#include <QString>

// The names under which the terminal keeps its values in the secure store.
enum class UserDataKeys {
  token,
  pairingData,
  dataHostRegion,
  customHostUrl,
  language,
  printerData,
};

template <> const EnumTable<UserDataKeys>& enumTable<UserDataKeys>();

// The entry name in the store: the key's own name. Its text form is enumTable<UserDataKeys>().textForm.
QString storageName(UserDataKeys key);
