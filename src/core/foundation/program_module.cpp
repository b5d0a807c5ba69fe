#include "core/foundation/program_module.h"

#include "core/foundation/logging.h"

#include <QCoreApplication>
#include <QDir>
#include <QPluginLoader>

QObject* loadProgramModule(const QString& folder, const QString& name) {
  QPluginLoader loader(QDir(folder).filePath(name));
  loader.setLoadHints(QLibrary::ResolveAllSymbolsHint | QLibrary::PreventUnloadHint);
  QObject* module = loader.instance();
  if (!module) {
    qCWarning(lcApp).noquote() << "The module" << name << "cannot be loaded:" << loader.errorString();
  }
  return module;
}

QObject* loadProgramModule(const QString& name) {
  return loadProgramModule(QCoreApplication::applicationDirPath(), name);
}
