#pragma once

#include "core/domain/device/pairing_data.h"
#include "core/domain/print/saved_printer_device_model_info.h"
#include "core/domain/region/data_host_region_wrapper.h"
#include "core/domain/result/result.h"
#include "core/services/storage/keychain_store.h"
#include "core/services/storage/user_data_access.h"
#include "core/services/storage/user_data_keys.h"
#include "l10n/locale.h"

#include <QString>

#include <QCoro/QCoroTask>

#include <memory>
#include <optional>
#include <variant>

// What a write or a delete of the secure store ended with: a failure carries one generalError, so
// the operation that needed the value fails instead of going on as if it were stored.
using StorageResult = Result<std::monostate>;

// The values that survive a restart, kept in the platform's secure store. Every instance works on
// the same store; copies share the one UserDataAccess start-up makes, so every access of the process
// goes through one FIFO lock. Nothing else writes the store: a value, or its absence, once read or
// written is served from memory. What the store did not confirm is forgotten, so that the next read
// asks the store again.
class UserDataService {
public:
  explicit UserDataService(std::shared_ptr<UserDataAccess> access);

  // None when nothing is stored. A store that cannot be read is reported and wiped, and reads as none.
  QCoro::Task<std::optional<QString>> getValue(UserDataKeys key) const;
  // An absent or empty value writes nothing and keeps what is stored.
  [[nodiscard]] QCoro::Task<StorageResult> setValue(UserDataKeys key, std::optional<QString> value) const;
  QCoro::Task<StorageResult> deleteValue(UserDataKeys key) const;
  QCoro::Task<StorageResult> deleteAll() const;

  // The token and the pairing secret, once read or written, are held secrets that no log shows.
  QCoro::Task<std::optional<QString>> getToken() const;
  [[nodiscard]] QCoro::Task<StorageResult> setToken(QString token) const;
  QCoro::Task<StorageResult> deleteToken() const;

  // A stored pairing or printer that does not decode is reported, deleted and read as none.
  QCoro::Task<std::optional<PairingData>> getPairingData() const;
  [[nodiscard]] QCoro::Task<StorageResult> setPairingData(PairingData pairing) const;
  QCoro::Task<StorageResult> deletePairingData() const;

  // Never none: an unknown or missing region is the first cloud region. The custom host comes back
  // whatever the region.
  QCoro::Task<DataHostRegionWrapper> getDataHostRegion() const;
  // A region without custom host keeps the stored one.
  [[nodiscard]] QCoro::Task<StorageResult> setDataHostRegion(DataHostRegionWrapper region) const;

  // Only the language code is kept: a chosen de_DE or en_US comes back as de or en.
  QCoro::Task<std::optional<Locale>> getLanguage() const;
  [[nodiscard]] QCoro::Task<StorageResult> setLanguage(Locale locale) const;

  QCoro::Task<std::optional<SavedPrinterDeviceModelInfo>> getPrinterData() const;
  [[nodiscard]] QCoro::Task<StorageResult> setPrinterData(SavedPrinterDeviceModelInfo printer) const;
  QCoro::Task<StorageResult> deletePrinterData() const;

private:
  template <typename R> QCoro::Task<std::optional<R>> getRecord(UserDataKeys key) const;
  template <typename R> QCoro::Task<StorageResult> setRecord(UserDataKeys key, R record) const;
  // The store's error, none on success.
  QCoro::Task<std::optional<QString>> removeWhileLocked(UserDataKeys key) const;
  QCoro::Task<StorageResult> wipeWhileLocked() const;

  std::shared_ptr<UserDataAccess> access_;
  KeychainStore store_;
};
