#include "core/system_print/print_queues.h"

#include <QFile>

#include <cups/cups.h>

// The file goes to CUPS as it is, so the printer gets the server's own pages; the queue's answer is
// a job id, and none when it refused the job.
bool PrintQueues::submit(const QString& path, const QString& printerName, const QString& title) {
  const QByteArray queue = printerName.toLocal8Bit();
  const QByteArray file = QFile::encodeName(path);
  const QByteArray name = title.toUtf8();
  return cupsPrintFile(queue.constData(), file.constData(), name.constData(), 0, nullptr) > 0;
}
