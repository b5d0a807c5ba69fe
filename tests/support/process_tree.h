#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// A process and its descendants as /proc shows them at one moment (Linux).
struct TreeProcess {
  qint64 pid = 0;
  // The kernel's short name of the program (15 characters at most).
  QString name;
  qint64 residentKb = 0;
};

// The process first, then its descendants; empty when it does not run.
QList<TreeProcess> processTree(qint64 root);

// A field of /proc/<pid>/status that counts kB, such as "VmRSS" or "RssAnon"; 0 when it has none.
qint64 statusFieldKb(qint64 pid, const QByteArray& field);
