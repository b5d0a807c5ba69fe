/*
 * Loads a plugin and hands out its root object. loadProgramModule() tries and logs at each call,
 * while ProgramModule keeps the loaded object and spaces out its attempts after a failure, with a
 * mutex held throughout so that concurrent first uses load once.
 */
#include "core/foundation/program_module.h"

#include "core/foundation/logging.h"

#include <QCoreApplication>
#include <QDir>
#include <QPluginLoader>

namespace {

// The module's root object, or nothing with the loader's reason.
QObject* load(const QString& folder, const QString& name, QString& error) {
  QPluginLoader loader(QDir(folder).filePath(name));
  // The loader is local to this call; the unload hint keeps the library, and so the returned
  // object, in place after it.
  loader.setLoadHints(QLibrary::ResolveAllSymbolsHint | QLibrary::PreventUnloadHint);
  QObject* module = loader.instance();
  if (!module) {
    error = loader.errorString();
  }
  return module;
}

void logFailure(const QString& name, const QString& error) {
  qCWarning(lcApp).noquote() << "The module" << name << "cannot be loaded:" << error;
}

} // namespace

QObject* loadProgramModule(const QString& folder, const QString& name) {
  QString error;
  QObject* module = load(folder, name, error);
  if (!module) {
    logFailure(name, error);
  }
  return module;
}

ProgramModule::ProgramModule(QString name)
    : ProgramModule(QCoreApplication::applicationDirPath(), std::move(name), std::chrono::minutes(1)) {}

ProgramModule::ProgramModule(QString folder, QString name, std::chrono::milliseconds retryInterval)
    : folder_(std::move(folder)), name_(std::move(name)), retryInterval_(retryInterval) {}

QObject* ProgramModule::instance() {
  const QMutexLocker locker(&mutex_);
  // With an interval of one minute, a call 20 s after a failure returns null without trying; one
  // at 60 s tries again.
  if (module_ || (sinceFailure_.isValid() && sinceFailure_.elapsed() < retryInterval_.count())) {
    return module_;
  }
  QString error;
  module_ = load(folder_, name_, error);
  if (module_) {
    sinceFailure_.invalidate();
  } else {
    // A valid timer means an earlier failure in this run was logged, so this must be checked
    // before start() below makes it valid.
    if (!sinceFailure_.isValid()) {
      logFailure(name_, error);
    }
    sinceFailure_.start();
  }
  return module_;
}
