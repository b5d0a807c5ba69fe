/*
 * Reads /proc to list a process and its descendants. One pass over the numbered folders records
 * each process's name and parent, then a breadth-first walk from the root collects the tree and
 * reads each member's resident memory.
 */
#include "support/process_tree.h"

#include <QDir>
#include <QFile>
#include <QHash>

namespace {

QByteArray readFile(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

qint64 statusFieldKb(qint64 pid, const QByteArray& field) {
  const QByteArray label = field + ':';
  for (const QByteArray& line : readFile(QStringLiteral("/proc/%1/status").arg(pid)).split('\n')) {
    if (line.startsWith(label)) {
      // "VmRSS:    5120 kB" loses its label and padding, and the first word gives 5120.
      return line.mid(label.size()).trimmed().split(' ').first().toLongLong();
    }
  }
  return 0;
}

QList<TreeProcess> processTree(qint64 root) {
  QHash<qint64, qint64> parents;
  QHash<qint64, QString> names;
  for (const QString& entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
    bool isPid = false;
    const qint64 pid = entry.toLongLong(&isPid);
    // "pid (name) state ppid ...": the name may hold spaces and parentheses, so it ends at the last ")".
    const QByteArray stat = isPid ? readFile(QStringLiteral("/proc/%1/stat").arg(pid)) : QByteArray();
    const qsizetype open = stat.indexOf('(');
    const qsizetype close = stat.lastIndexOf(')');
    // Skips entries that are not processes, and processes that ended before their stat file was
    // read.
    if (open < 0 || close < open) {
      continue;
    }
    names.insert(pid, QString::fromUtf8(stat.mid(open + 1, close - open - 1)));
    // Two past the last ")" starts at the state: "42 (a (b)) S 7" leaves "S 7", whose second word
    // is parent 7.
    parents.insert(pid, stat.mid(close + 2).split(' ').value(1).toLongLong());
  }
  QList<TreeProcess> tree;
  if (!names.contains(root)) {
    return tree;
  }
  QList<qint64> pids{root};
  // The list grows while it is walked, so children found here get their own turn later; the
  // contains check keeps each pid in it once.
  for (qsizetype i = 0; i < pids.size(); ++i) {
    for (auto it = parents.begin(); it != parents.end(); ++it) {
      if (it.value() == pids.at(i) && !pids.contains(it.key())) {
        pids.append(it.key());
      }
    }
    tree.append(TreeProcess{pids.at(i), names.value(pids.at(i)), statusFieldKb(pids.at(i), "VmRSS")});
  }
  return tree;
}
