#pragma once

#include <QObject>
#include <QString>

// A source of scanned codes: the check-in page makes one for the panel's scanner type, calls init(),
// listens to scannedCode and calls dispose() when it stops scanning.
class BarcodeScannerService : public QObject {
  Q_OBJECT
public:
  using QObject::QObject;

  // Starts reading codes; returns at once, whatever the device still has to do.
  virtual void init() = 0;
  // Stops reading codes and gives back what init() took.
  virtual void dispose() = 0;

Q_SIGNALS:
  // One code as read, each time it is read.
  void scannedCode(const QString& code);
};
