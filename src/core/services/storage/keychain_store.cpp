/*
 * Each operation sets up one keychain job, suspends until it has finished and translates its error
 * code into a result. An absent entry is an ordinary outcome for reading and removing, not an
 * error.
 */
#include "core/services/storage/keychain_store.h"

#include <QCoro/QCoroSignal>
#include <qt6keychain/keychain.h>

#include <memory>

namespace {

// Entries are filed under this name, so changing it puts those already stored out of reach.
const QString kService = QStringLiteral("kiosk");

// Deletion is left to the event loop, so a job is not destroyed while its own code may still be on
// the call stack.
struct JobDeleter {
  void operator()(QKeychain::Job* job) const { job->deleteLater(); }
};

template <typename JobType> std::unique_ptr<JobType, JobDeleter> makeJob(const QString& name) {
  std::unique_ptr<JobType, JobDeleter> job(new JobType(kService));
  // The callers read the error and the text after the job has finished, so it must not delete
  // itself then.
  job->setAutoDelete(false);
  job->setInsecureFallback(false);
  job->setKey(name);
  return job;
}

// Takes a reference, so the caller must keep the job alive across the wait.
QCoro::Task<> finish(QKeychain::Job& job) {
  job.start();
  co_await qCoro(&job, &QKeychain::Job::finished);
}

QString describe(const QKeychain::Job& job) {
  return QStringLiteral("%1 (%2)").arg(job.errorString()).arg(static_cast<int>(job.error()));
}

} // namespace

QCoro::Task<KeychainStore::ReadResult> KeychainStore::read(const QString& name) const {
  auto job = makeJob<QKeychain::ReadPasswordJob>(name);
  co_await finish(*job);
  switch (job->error()) {
  case QKeychain::NoError:
    co_return ReadResult{job->textData(), std::nullopt};
  case QKeychain::EntryNotFound:
    co_return ReadResult{};
  default:
    co_return ReadResult{std::nullopt, describe(*job)};
  }
}

// Both references are read before the first suspension only; after it the job alone is used.
QCoro::Task<std::optional<QString>> KeychainStore::write(const QString& name, const QString& value) const {
  auto job = makeJob<QKeychain::WritePasswordJob>(name);
  job->setTextData(value);
  co_await finish(*job);
  co_return job->error() == QKeychain::NoError ? std::nullopt : std::optional(describe(*job));
}

QCoro::Task<std::optional<QString>> KeychainStore::remove(const QString& name) const {
  auto job = makeJob<QKeychain::DeletePasswordJob>(name);
  co_await finish(*job);
  const auto error = job->error();
  co_return error == QKeychain::NoError || error == QKeychain::EntryNotFound ? std::nullopt
                                                                             : std::optional(describe(*job));
}
