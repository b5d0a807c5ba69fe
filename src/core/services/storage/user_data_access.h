#pragma once

#include "core/async/async_mutex.h"
#include "core/services/storage/user_data_keys.h"

#include <QString>

#include <map>
#include <optional>

// What every UserDataService of one process shares, made once at start-up: the FIFO lock each access
// of the store goes through, and what the store is known to hold. Only a holder of the lock looks at
// or changes what is known.
struct UserDataAccess {
  AsyncMutex lock;
  // The stored text, or none for an entry known to be absent. A key not here is read from the store.
  std::map<UserDataKeys, std::optional<QString>> known;
};
