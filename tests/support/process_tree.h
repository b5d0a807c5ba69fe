#pragma once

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
