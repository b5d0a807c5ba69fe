#pragma once

#include <QSet>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// What a program under test has left on the machine at one moment: its processes (itself and every
// descendant), the TCP ports they listen on, the files in the folders it may write to, and the calls
// it made to the desktop's opener.
struct MachineTrace {
  // "<name>" of every process of the tree, the program's own first.
  QStringList processes;
  QSet<QString> listeningPorts;
  QSet<QString> files;
  QStringList openerCalls;
};

// Watches a kiosk for ways out of it: a stand-in "xdg-open" (put openerFolder() first on the
// program's PATH) records every call instead of handing anything to the desktop, and traces taken
// before and after an attempt tell what appeared meanwhile.
class EscapeWatch {
public:
  // `folders`: where a download, a saved page or a chosen file would land (the program's home, its
  // data and cache folders, the working folder).
  explicit EscapeWatch(QStringList folders);

  bool isValid() const { return folder_.isValid() && valid_; }
  QString openerFolder() const { return folder_.filePath(QStringLiteral("bin")); }

  MachineTrace trace(qint64 programPid) const;
  // One line per thing that appeared from one trace to the next: a process that is not one of the web
  // engine's helpers, a listening port, a file, an opener call. Empty when nothing got out.
  static QStringList escapes(const MachineTrace& before, const MachineTrace& after);

private:
  QTemporaryDir folder_;
  QStringList folders_;
  bool valid_ = false;
};
