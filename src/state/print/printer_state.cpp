/*
 * Builds printer states by value: the with methods copy the unchanged fields and go through
 * update, which clears the errors, so failure is the one builder here that sets them.
 */
#include "state/print/printer_state.h"

PrinterState PrinterState::update(std::optional<PrinterDeviceModel> printer,
                                  QList<PrinterDeviceModel> devices, bool isScanning, StateStatus status) {
  // The fields go in declaration order, errors first. The nullopt clears them whatever status is
  // passed, failure included.
  return PrinterState{std::nullopt, std::move(devices), std::move(printer), isScanning, status};
}

PrinterState PrinterState::failure(std::optional<PrinterDeviceModel> printer,
                                   QList<PrinterDeviceModel> devices, QList<ErrorModel> errors,
                                   bool isScanning) {
  return PrinterState{std::move(errors), std::move(devices), std::move(printer), isScanning,
                      StateStatus::failure};
}

PrinterState PrinterState::withPrinter(std::optional<PrinterDeviceModel> next) const {
  return update(std::move(next), devices, isScanning, status);
}

PrinterState PrinterState::withDevices(QList<PrinterDeviceModel> next) const {
  return update(printer, std::move(next), isScanning, status);
}

PrinterState PrinterState::withScanning(bool next) const {
  return update(printer, devices, next, status);
}

PrinterState PrinterState::withStatus(StateStatus next) const {
  return update(printer, devices, isScanning, next);
}
