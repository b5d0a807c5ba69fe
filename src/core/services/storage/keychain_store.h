#pragma once

#include <QString>

#include <QCoro/QCoroTask>

#include <optional>

// The platform's secure key-value store through qtkeychain (Credential Manager on Windows, Secret
// Service on Linux), never its plain-text fallback. No lock here: UserDataService serialises access.
class KeychainStore {
public:
  struct ReadResult {
    std::optional<QString> value; // none when the entry does not exist
    std::optional<QString> error; // set when the store could not be read
  };

  QCoro::Task<ReadResult> read(const QString& name) const;
  // Each returns the store's error, none on success. Removing an entry that does not exist succeeds.
  QCoro::Task<std::optional<QString>> write(const QString& name, const QString& value) const;
  QCoro::Task<std::optional<QString>> remove(const QString& name) const;
};
