#pragma once

#include "core/domain/error/error_model.h"
#include "core/domain/print/printer_device_model.h"
#include "state/state_status.h"

#include <QList>

#include <optional>

// The terminal's printer: the selected one, what the last discovery found, and where the last print
// or connection stands.
struct PrinterState {
  std::optional<QList<ErrorModel>> errors; // failures only
  QList<PrinterDeviceModel> devices;
  std::optional<PrinterDeviceModel> printer;
  bool isScanning = false;
  StateStatus status = StateStatus::initial;

  bool operator==(const PrinterState&) const = default;

  static PrinterState update(std::optional<PrinterDeviceModel> printer, QList<PrinterDeviceModel> devices,
                             bool isScanning, StateStatus status);
  static PrinterState failure(std::optional<PrinterDeviceModel> printer, QList<PrinterDeviceModel> devices,
                              QList<ErrorModel> errors, bool isScanning);

  // This state with other fields as given and the errors cleared.
  PrinterState withPrinter(std::optional<PrinterDeviceModel> next) const;
  PrinterState withDevices(QList<PrinterDeviceModel> next) const;
  PrinterState withScanning(bool next) const;
  PrinterState withStatus(StateStatus next) const;
};
