#pragma once

#include <QList>
#include <QString>

#include <optional>

// A printer the operating system knows, as its print service lists it.
struct SystemPrinter {
  QString name;
  QString id;
  bool isDefault = false;
  // The queue takes jobs now.
  bool isAvailable = false;

  bool operator==(const SystemPrinter&) const = default;
};

// The system's printers in its own order, from the print module; none without it.
QList<SystemPrinter> listSystemPrinters();

// The default printer when it is available, else the first available one; none when none is.
std::optional<SystemPrinter> choosePrinter(const QList<SystemPrinter>& printers);
