#pragma once

#include <QObject>
#include <QString>

// Parts of the program that need large libraries which the first page does not (the web engine, the
// print service, the phone-number tables) are kept in modules of their own, beside the program, so
// that those libraries load only when a visitor first needs them.
//
// The module `name` in `folder`, or nothing when it cannot be loaded, which is logged with the
// loader's reason. Every symbol is bound at once, so a module that does not fit this program fails
// here instead of at its first call; loaded, it stays for the life of the process. Safe on any
// thread.
QObject* loadProgramModule(const QString& folder, const QString& name);

// The same, from beside the running program.
QObject* loadProgramModule(const QString& name);

// The module's root object as `Interface`, loaded on the first call and kept for every later one.
template <typename Interface> Interface* programModule(const QString& name) {
  static Interface* const module = qobject_cast<Interface*>(loadProgramModule(name));
  return module;
}
