/*
 * Runs each listing on a worker thread and keeps the answers by the order in which the listings
 * started.
 */
#include "core/services/print/system_printer_directory.h"

#include <QCoro/QCoroFuture>
#include <QtConcurrent/QtConcurrentRun>

QCoro::Task<QList<SystemPrinter>> SystemPrinterDirectory::refresh() {
  // Keeps the directory alive while the coroutine is suspended.
  auto self = shared_from_this();
  const quint64 listing = ++started_;
  QList<SystemPrinter> printers = co_await QtConcurrent::run(&listSystemPrinters);
  // If listing 2 answers before listing 1, kept_ is already 2 and the older answer is not kept.
  if (listing > kept_) {
    kept_ = listing;
    lastListing_ = printers;
  }
  co_return printers;
}
