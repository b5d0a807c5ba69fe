#pragma once

#include <QElapsedTimer>
#include <QMutex>
#include <QObject>
#include <QString>

#include <chrono>

// Parts of the program that need large libraries which the first page does not (the web engine, the
// print service, the phone-number tables) are kept in modules of their own, beside the program, so
// that those libraries load only when a visitor first needs them.
//
// The module `name` in `folder`, or nothing when it cannot be loaded, which is logged with the
// loader's reason. Every symbol is bound at once, so a module that does not fit this program fails
// here instead of at its first call; loaded, it stays for the life of the process. Safe on any
// thread.
QObject* loadProgramModule(const QString& folder, const QString& name);

// One module, loaded at its first use. A module that could not be loaded (being copied by an update,
// memory short) is tried again at a use once the retry interval has passed since the last attempt,
// and its failures are logged once until it loads; loaded, it stays. Safe on any thread.
class ProgramModule {
public:
  // From beside the running program, tried again at most once a minute.
  explicit ProgramModule(QString name);
  ProgramModule(QString folder, QString name, std::chrono::milliseconds retryInterval);

  // The module's root object, nothing while it cannot be loaded.
  QObject* instance();

private:
  const QString folder_;
  const QString name_;
  const std::chrono::milliseconds retryInterval_;
  QMutex mutex_;
  QObject* module_ = nullptr;
  // Since the last failed attempt; invalid unless the module is failing to load.
  QElapsedTimer sinceFailure_;
};

// The module's root object as `Interface`, loaded at its first use and kept once loaded.
template <typename Interface> Interface* programModule(const QString& name) {
  static ProgramModule module(name);
  return qobject_cast<Interface*>(module.instance());
}
