#include "support/escape_watch.h"

#include "support/process_tree.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QHash>
#include <QRegularExpression>

namespace {

// The web engine starts its renderer, GPU and utility processes under this name (the kernel keeps
// 15 characters of it).
const QString kEngineHelper = QStringLiteral("QtWebEngineProc");

QByteArray readFile(const QString& path) {
  // A file that cannot be opened reads as empty, so trace() also works before the first opener
  // call has created the log.
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Socket inodes of listening TCP sockets, with their ports.
QHash<QString, QString> listeningSockets() {
  QHash<QString, QString> ports;
  for (const QString& table : {QStringLiteral("/proc/net/tcp"), QStringLiteral("/proc/net/tcp6")}) {
    const QList<QByteArray> lines = readFile(table).split('\n');
    for (qsizetype i = 1; i < lines.size(); ++i) {
      const QList<QByteArray> fields = lines.at(i).simplified().split(' ');
      // local address, remote address, state ("0A" is LISTEN), ..., inode (the tenth field)
      if (fields.size() > 9 && fields.at(3) == "0A") {
        // The port is the hexadecimal part after the colon: "0100007F:1F90" gives "1F90", which is
        // stored as "8080".
        ports.insert(QString::fromLatin1(fields.at(9)),
                     QString::number(fields.at(1).split(':').value(1).toInt(nullptr, 16)));
      }
    }
  }
  return ports;
}

} // namespace

EscapeWatch::EscapeWatch(QStringList folders) : folders_(std::move(folders)) {
  if (!folder_.isValid() || !QDir(folder_.path()).mkpath(QStringLiteral("bin"))) {
    return;
  }
  QFile opener(QDir(openerFolder()).filePath(QStringLiteral("xdg-open")));
  if (!opener.open(QIODevice::WriteOnly)) {
    return;
  }
  opener.write(
      "#!/bin/sh\n# Records what the program under test would hand to the desktop, and hands on nothing.\n"
      "echo \"$*\" >> '" +
      folder_.filePath(QStringLiteral("opener.log")).toUtf8() + "'\n");
  opener.close();
  // Reached only when the folder and the script exist, so an early return above leaves isValid()
  // false. Without the execute bit a PATH search would pass the script over.
  valid_ = opener.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

MachineTrace EscapeWatch::trace(qint64 programPid) const {
  MachineTrace trace;
  const QHash<QString, QString> sockets = listeningSockets();
  static const QRegularExpression socketLink(QStringLiteral("^socket:\\[(\\d+)\\]$"));
  for (const TreeProcess& process : processTree(programPid)) {
    trace.processes.append(process.name);
    const QString fds = QStringLiteral("/proc/%1/fd").arg(process.pid);
    // A target such as "socket:[123]" names no existing path, and QDir lists such dangling links
    // only with the System filter.
    for (const QString& fd : QDir(fds).entryList(QDir::System | QDir::NoDotAndDotDot)) {
      const auto match = socketLink.match(QFile::symLinkTarget(QDir(fds).filePath(fd)).section(u'/', -1));
      if (match.hasMatch() && sockets.contains(match.captured(1))) {
        trace.listeningPorts.insert(sockets.value(match.captured(1)));
      }
    }
  }
  for (const QString& folder : folders_) {
    QDirIterator files(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (files.hasNext()) {
      trace.files.insert(files.next());
    }
  }
  const QByteArray calls = readFile(folder_.filePath(QStringLiteral("opener.log")));
  for (const QByteArray& call : calls.split('\n')) {
    if (!call.isEmpty()) {
      trace.openerCalls.append(QString::fromUtf8(call));
    }
  }
  return trace;
}

QStringList EscapeWatch::escapes(const MachineTrace& before, const MachineTrace& after) {
  QStringList found;
  QStringList earlier = before.processes;
  for (const QString& process : after.processes) {
    // removeOne() uses up one earlier entry for each match, so names count as often as they occur:
    // from "a, b" to "a, b, b" one "b" is reported.
    if (!earlier.removeOne(process) && process != kEngineHelper) {
      found.append(QStringLiteral("a process: ") + process);
    }
  }
  for (const QString& port : after.listeningPorts - before.listeningPorts) {
    found.append(QStringLiteral("a listening port: ") + port);
  }
  for (const QString& file : after.files - before.files) {
    found.append(QStringLiteral("a file: ") + file);
  }
  for (const QString& call : after.openerCalls.mid(before.openerCalls.size())) {
    found.append(QStringLiteral("a call to xdg-open: ") + call);
  }
  return found;
}
