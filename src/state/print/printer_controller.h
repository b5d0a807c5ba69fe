#pragma once

#include "core/services/print/printer_connector_service.h"
#include "core/services/print/printer_service.h"
#include "core/services/print/system_printer_directory.h"
#include "core/webapi/json_api_client.h"
#include "state/print/printer_state.h"
#include "state/state_holder.h"

#include <QObject>

#include <memory>

// The terminal's printer for the whole process: picks a system printer at once, prints ticket
// documents, and runs the printer page's discovery. Never closed.
class PrinterController : public QObject, public StateHolder<PrinterController, PrinterState> {
  Q_OBJECT
public:
  // Selects the first available system printer as soon as the system has listed its printers, unless
  // a printer was chosen or dropped meanwhile; the stored choice matters only when a discovery finds
  // that printer again.
  PrinterController(ServiceContext services, HttpClientSettings http,
                    std::unique_ptr<PrinterConnectorService> connector);
  ~PrinterController() override;

  // Downloads the booking's ticket, prints it and deletes it; the outcome is the published state.
  QCoro::Task<> printDocument(QString bookingId, QString templateId);
  QCoro::Task<> startDiscovery();
  QCoro::Task<bool> connectToDevice(PrinterDeviceModel device);
  QCoro::Task<> disconnect(bool removeCachedData = false);
  QCoro::Task<> selectPrinterService(std::shared_ptr<PrinterService> service);

Q_SIGNALS:
  void stateChanged(const PrinterState& previous, const PrinterState& current);

private:
  struct Reconnection {
    std::shared_ptr<PrinterService> service;
    PrinterDeviceModel device;
  };

  QCoro::Task<> selectSystemPrinterAtStart();
  // The first available system printer, listed now, becomes the printer when the system's printers
  // are still in use and no printer was chosen while they were listed.
  QCoro::Task<> selectSystemPrinter();
  bool usesSystemPrinters() const;
  void onNewDevice(const PrinterDeviceModel& device,
                   const std::optional<SavedPrinterDeviceModelInfo>& settings);
  void onDiscoveryFinished();
  QCoro::Task<> reconnect(Reconnection reconnection);
  void cancelDiscovery();

  JsonApiClient api_;
  std::unique_ptr<PrinterConnectorService> connector_;
  std::unique_ptr<PrinterDiscovery> discovery_;
  // Moves on with every start or cancellation, so a discovery that was waiting for the stored choice
  // knows it was replaced.
  quint64 discoveryGeneration_ = 0;
  // A found printer that matches the stored choice; switched to once its discovery has ended.
  std::optional<Reconnection> pendingReconnection_;
  std::shared_ptr<SystemPrinterDirectory> systemPrinters_;
  // Moves on with every choice of a printer, so a listing that was running meanwhile changes nothing.
  quint64 printerChoice_ = 0;
  std::shared_ptr<PrinterService> service_;
};
