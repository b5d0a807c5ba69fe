/*
 * Keeps the terminal's values in the secure store, behind a record of what is known that all
 * services sharing the same access object use. Store access happens under the shared lock; the
 * WhileLocked methods expect their caller to hold it already. The typed getters and setters build
 * on getValue, setValue and deleteValue, adding JSON conversion and passing secrets to
 * rememberHeldSecret. A failed read wipes the store, while a failed write or removal is reported
 * and returned to the caller.
 */
#include "core/services/storage/user_data_service.h"

#include "core/async/spawn.h"
#include "core/domain/json/decode_error.h"
#include "core/foundation/logging.h"
#include "core/foundation/redaction.h"

#include <QJsonDocument>

#include <QStringList>

#include <stdexcept>

namespace {

class StorageError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

// The crash reporter learns of every store failure; the message names the entry, never its value.
void report(const QString& message) {
  qCWarning(lcStorage).noquote() << message;
  // Wrapped as an exception pointer for the reporter; nothing is thrown to the caller, which
  // carries on.
  reportDetachedException(std::make_exception_ptr(StorageError(message.toStdString())));
}

QString textForm(UserDataKeys key) {
  return enumTable<UserDataKeys>().textForm(key);
}

StorageResult storageFailure() {
  return StorageResult::failure(ErrorModel::local(ErrorType::generalError));
}

} // namespace

UserDataService::UserDataService(std::shared_ptr<UserDataAccess> access) : access_(std::move(access)) {}

// The lock is held across the store read, so a second caller asking for the same key waits and
// then finds the answer in what is known.
QCoro::Task<std::optional<QString>> UserDataService::getValue(UserDataKeys key) const {
  auto guard = co_await access_->lock.lock();
  // Being found is not the same as having a value: an entry known to be absent is found here with
  // none, which spares another store read.
  if (const auto known = access_->known.find(key); known != access_->known.end()) {
    // A copy: QCoro moves from a returned reference, which would empty what is known.
    const std::optional<QString> value = known->second;
    co_return value;
  }
  const KeychainStore::ReadResult read = co_await store_.read(storageName(key));
  if (read.error) {
    report(QStringLiteral("Reading %1 failed, wiping the store: %2").arg(textForm(key), *read.error));
    // deleteAll would queue for the lock this coroutine holds. The result can be dropped because
    // the wipe reports its own failures.
    co_await wipeWhileLocked();
    co_return std::nullopt;
  }
  access_->known.insert_or_assign(key, read.value);
  co_return read.value;
}

// None or an empty text counts as success and changes nothing, so the old value stays; clearing an
// entry takes deleteValue.
QCoro::Task<StorageResult> UserDataService::setValue(UserDataKeys key, std::optional<QString> value) const {
  if (!value || value->isEmpty()) {
    co_return StorageResult::success({});
  }
  auto guard = co_await access_->lock.lock();
  if (const auto error = co_await store_.write(storageName(key), *value)) {
    // Not wiped: a store that cannot be written would lose the pairing it still holds, and the
    // caller, told of the failure, decides what happens next. It may hold the old text or the new.
    access_->known.erase(key);
    report(QStringLiteral("Writing %1 failed: %2").arg(textForm(key), *error));
    co_return storageFailure();
  }
  // Recorded only after the store accepted the text, so readers are not given a value that was
  // never written.
  access_->known.insert_or_assign(key, std::move(value));
  co_return StorageResult::success({});
}

QCoro::Task<StorageResult> UserDataService::deleteValue(UserDataKeys key) const {
  auto guard = co_await access_->lock.lock();
  if (const auto error = co_await removeWhileLocked(key)) {
    report(QStringLiteral("Deleting %1 failed: %2").arg(textForm(key), *error));
    co_return storageFailure();
  }
  co_return StorageResult::success({});
}

// One lock spans the whole wipe, so no other access comes between two removals.
QCoro::Task<StorageResult> UserDataService::deleteAll() const {
  auto guard = co_await access_->lock.lock();
  co_return co_await wipeWhileLocked();
}

// The caller must hold the lock. After a success the key is known to be absent; after a failure it
// is forgotten, so the next read asks the store what it still holds.
QCoro::Task<std::optional<QString>> UserDataService::removeWhileLocked(UserDataKeys key) const {
  std::optional<QString> error = co_await store_.remove(storageName(key));
  if (error) {
    access_->known.erase(key);
  } else {
    access_->known.insert_or_assign(key, std::nullopt);
  }
  co_return error;
}

// A key that fails does not stop the others from being removed. All failures go into one report
// that lists every failed key but only the last error: if token and language fail, both are named,
// with the error for language.
QCoro::Task<StorageResult> UserDataService::wipeWhileLocked() const {
  QStringList failed;
  std::optional<QString> lastError;
  for (const UserDataKeys key : enumTable<UserDataKeys>().values()) {
    if (const auto error = co_await removeWhileLocked(key)) {
      failed.append(textForm(key));
      lastError = error;
    }
  }
  if (lastError) {
    report(QStringLiteral("Deleting %1 failed: %2").arg(failed.join(QStringLiteral(", ")), *lastError));
    co_return storageFailure();
  }
  co_return StorageResult::success({});
}

QCoro::Task<std::optional<QString>> UserDataService::getToken() const {
  std::optional<QString> token = co_await getValue(UserDataKeys::token);
  rememberHeldSecret(token.value_or(QString()));
  co_return token;
}

// Remembered before the write, so the token is covered even when storing it fails.
QCoro::Task<StorageResult> UserDataService::setToken(QString token) const {
  rememberHeldSecret(token);
  co_return co_await setValue(UserDataKeys::token, std::move(token));
}

QCoro::Task<StorageResult> UserDataService::deleteToken() const {
  return deleteValue(UserDataKeys::token);
}

// Text that does not decode is reported and deleted, so the caller sees none, just as for a
// missing entry. Exceptions other than DecodeError pass through to the caller.
template <typename R> QCoro::Task<std::optional<R>> UserDataService::getRecord(UserDataKeys key) const {
  const std::optional<QString> text = co_await getValue(key);
  if (!text) {
    co_return std::nullopt;
  }
  const QJsonDocument document = QJsonDocument::fromJson(text->toUtf8());
  try {
    // Malformed JSON gives a null document, so this test catches it as well as valid JSON of
    // another shape, such as an array.
    if (!document.isObject()) {
      throw DecodeError(DecodeError::Kind::type, QStringLiteral("the stored text is not a JSON object"));
    }
    co_return R::fromJson(document.object());
  } catch (const DecodeError& error) {
    report(QStringLiteral("Stored %1 does not decode, deleting it: %2").arg(textForm(key), error.message()));
  }
  // Reached only after a decode failure, and placed here because a catch block cannot contain
  // co_await.
  co_await deleteValue(key);
  co_return std::nullopt;
}

template <typename R>
QCoro::Task<StorageResult> UserDataService::setRecord(UserDataKeys key, R record) const {
  co_return co_await setValue(
      key, QString::fromUtf8(QJsonDocument(record.toJson()).toJson(QJsonDocument::Compact)));
}

// The secret is remembered on each successful read, so it is covered after a restart too, when
// setPairingData has not run.
QCoro::Task<std::optional<PairingData>> UserDataService::getPairingData() const {
  std::optional<PairingData> pairing = co_await getRecord<PairingData>(UserDataKeys::pairingData);
  if (pairing) {
    rememberHeldSecret(pairing->secret);
  }
  co_return pairing;
}

QCoro::Task<StorageResult> UserDataService::setPairingData(PairingData pairing) const {
  rememberHeldSecret(pairing.secret);
  co_return co_await setRecord(UserDataKeys::pairingData, std::move(pairing));
}

QCoro::Task<StorageResult> UserDataService::deletePairingData() const {
  return deleteValue(UserDataKeys::pairingData);
}

// A missing region is looked up as an empty string, while a missing custom host stays none.
QCoro::Task<DataHostRegionWrapper> UserDataService::getDataHostRegion() const {
  const std::optional<QString> region = co_await getValue(UserDataKeys::dataHostRegion);
  const std::optional<QString> customHost = co_await getValue(UserDataKeys::customHostUrl);
  co_return DataHostRegionWrapper{dataHostRegionFromEnvValue(region.value_or(QString())), customHost};
}

QCoro::Task<StorageResult> UserDataService::setDataHostRegion(DataHostRegionWrapper region) const {
  const StorageResult stored = co_await setValue(UserDataKeys::dataHostRegion, envValue(region.region));
  // When the region cannot be stored, the custom address is left as it was.
  if (stored.isFailure()) {
    co_return stored;
  }
  co_return co_await setValue(UserDataKeys::customHostUrl, region.customUrl);
}

QCoro::Task<std::optional<Locale>> UserDataService::getLanguage() const {
  const std::optional<QString> code = co_await getValue(UserDataKeys::language);
  if (!code || code->isEmpty()) {
    co_return std::nullopt;
  }
  co_return Locale(*code);
}

// Not a coroutine itself: it hands back the task of setValue, which owns its copy of the language
// code.
QCoro::Task<StorageResult> UserDataService::setLanguage(Locale locale) const {
  return setValue(UserDataKeys::language, locale.languageCode());
}

QCoro::Task<std::optional<SavedPrinterDeviceModelInfo>> UserDataService::getPrinterData() const {
  return getRecord<SavedPrinterDeviceModelInfo>(UserDataKeys::printerData);
}

QCoro::Task<StorageResult> UserDataService::setPrinterData(SavedPrinterDeviceModelInfo printer) const {
  return setRecord(UserDataKeys::printerData, std::move(printer));
}

QCoro::Task<StorageResult> UserDataService::deletePrinterData() const {
  return deleteValue(UserDataKeys::printerData);
}
