#pragma once

#include <QPainter>
#include <QPrinter>
#include <QString>

#include <memory>

// One job for a system printer: the pages are painted onto printer(), then submit() hands the job to
// the queue. Usable on any thread; the platform files implement it.
class SystemPrintJob {
public:
  SystemPrintJob(const QString& printerName, const QString& title);
  ~SystemPrintJob();
  SystemPrintJob(const SystemPrintJob&) = delete;
  SystemPrintJob& operator=(const SystemPrintJob&) = delete;

  // False when the job could not be set up; nothing may be painted then.
  bool isReady() const;
  QPrinter& printer() { return printer_; }
  // Ends the painting; true only when the queue accepted the job.
  bool submit(QPainter& painter);

private:
  struct Spool;
  QPrinter printer_;
  QString printerName_;
  QString title_;
  std::unique_ptr<Spool> spool_;
};
