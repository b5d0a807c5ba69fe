/*
 * Prints tickets through one current printer service and keeps the published printer state in step
 * as devices are found, connected and dropped. The coroutines overlap on the event loop, so the
 * state may change across a co_await; one counter tells a late system printer listing that it was
 * overtaken, another does so for a discovery. A discovery that meets the stored printer only notes
 * it. The switch follows when the search ends: first the service is selected, then the device is
 * connected through it.
 */
#include "state/print/printer_controller.h"

#include "core/async/spawn.h"
#include "core/services/print/bluetooth_escpos_printer_service.h"
#include "core/services/print/escpos_printer_service.h"
#include "core/services/print/system_printer.h"
#include "core/services/print/system_printer_service.h"

#include <QFile>
#include <QPointer>
#include <QScopeGuard>

#include <algorithm>

namespace {

// Takes the first available entry in list order: A offline, B ready, C ready gives B. An empty
// list, or one with no available printer, gives nothing, and the state is then left without a
// printer.
std::optional<PrinterDeviceModel> firstAvailable(const QList<SystemPrinter>& printers) {
  for (const SystemPrinter& printer : printers) {
    if (printer.isAvailable) {
      return PrinterDeviceModel{PrinterConnectionType::usb,
                                PrinterSourceType::others,
                                printer.name,
                                std::nullopt,
                                std::nullopt,
                                printer.id};
    }
  }
  return std::nullopt;
}

// The service that reaches a found printer the way the stored choice says; none when the choice
// cannot be followed here. Brother labels come from the Brother library, which this platform lacks.
std::shared_ptr<PrinterService> serviceFor(const SavedPrinterDeviceModelInfo& settings,
                                           const PrinterDeviceModel& device) {
  if (settings.brotherInfo) {
    return nullptr;
  }
  // Bluetooth needs no paper type, so this test comes before the one that demands it. Other
  // connection types, ble included, get no service when the stored choice lacks one.
  if (device.type == PrinterConnectionType::bluetooth) {
    return std::make_shared<BluetoothEscPosPrinterService>();
  }
  if (!settings.paperType) {
    return nullptr;
  }
  return std::make_shared<EscPosPrinterService>(*settings.paperType);
}

} // namespace

PrinterController::PrinterController(ServiceContext services, HttpClientSettings http,
                                     std::unique_ptr<PrinterConnectorService> connector)
    : StateHolder(PrinterState{}), api_(services, std::move(http)), connector_(std::move(connector)),
      systemPrinters_(std::make_shared<SystemPrinterDirectory>()),
      service_(std::make_shared<SystemPrinterService>(systemPrinters_)) {
  // The listing would hold the start's first frame: it answers on the event loop.
  spawn(selectSystemPrinterAtStart());
}

PrinterController::~PrinterController() = default;

QCoro::Task<> PrinterController::printDocument(QString bookingId, QString templateId) {
  auto self = shared_from_this();
  // A queue added after start is found here, not only at the next start.
  if (!state().printer && usesSystemPrinters()) {
    // The look-up is part of the print: the pages wait for its end as for the print's.
    publish(state().withStatus(StateStatus::request));
    // The look-up may find nothing or be overtaken by another choice, so the printer is read from
    // the state again below.
    co_await selectSystemPrinter();
  }
  if (!state().printer) {
    publish(PrinterState::failure(std::nullopt, state().devices,
                                  {ErrorModel::local(ErrorType::noConnectedPrinter)}, state().isScanning));
    co_return;
  }
  publish(state().withStatus(StateStatus::request));

  const Result<QFileInfo> ticket = co_await api_.fetchPdfDocument(bookingId, templateId);
  if (ticket.isFailure()) {
    publish(PrinterState::failure(state().printer, state().devices, ticket.errors(), state().isScanning));
    co_return;
  }
  // An answer without a download address leaves nothing to print: the pages still get their failure.
  bool printed = false;
  if (ticket.data) {
    const QString path = ticket.data->absoluteFilePath();
    // Deletes the download when this block ends, whether printing succeeded, returned false or
    // threw, and before the outcome is published.
    const auto removeTicket = qScopeGuard([path] { QFile::remove(path); });
    // The local copy keeps this service alive for the whole print even if selectPrinterService
    // replaces service_ meanwhile.
    const std::shared_ptr<PrinterService> service = service_;
    try {
      printed = co_await service->printFile(path);
    } catch (...) {
      printed = false;
    }
  }
  if (printed) {
    publish(state().withStatus(StateStatus::success));
  } else {
    publish(PrinterState::failure(state().printer, state().devices,
                                  {ErrorModel::local(ErrorType::failedToPrint)}, state().isScanning));
  }
}

QCoro::Task<> PrinterController::selectSystemPrinterAtStart() {
  // The holder is not yet owned while it is made; a weak guard keeps the late answer from a gone one.
  const QPointer<PrinterController> alive(this);
  const std::shared_ptr<SystemPrinterDirectory> printers = systemPrinters_;
  // Read without raising it, so a choice made during the listing wins: with 0 here, a disconnect
  // meanwhile makes it 1 and the listing is dropped.
  const quint64 choice = printerChoice_;
  const QList<SystemPrinter> listed = co_await printers->refresh();
  // The guard is tested first because the other two tests read members of an object that may be
  // gone.
  if (alive && choice == printerChoice_ && usesSystemPrinters()) {
    publish(state().withPrinter(firstAvailable(listed)));
  }
}

QCoro::Task<> PrinterController::selectSystemPrinter() {
  auto self = shared_from_this();
  const quint64 choice = ++printerChoice_;
  const QList<SystemPrinter> listed = co_await systemPrinters_->refresh();
  if (choice == printerChoice_ && usesSystemPrinters()) {
    publish(state().withPrinter(firstAvailable(listed)));
  }
}

// Judged by the type of the current service, so it turns false once selectPrinterService installs
// another kind, and listings then no longer pick a printer.
bool PrinterController::usesSystemPrinters() const {
  return dynamic_cast<SystemPrinterService*>(service_.get()) != nullptr;
}

QCoro::Task<> PrinterController::startDiscovery() {
  auto self = shared_from_this();
  cancelDiscovery();
  const quint64 generation = discoveryGeneration_;
  publish(PrinterState::update(state().printer, {}, true, state().status));
  try {
    const std::optional<PrinterDeviceModel> current = state().printer;
    if (current && current->source == PrinterSourceType::others &&
        (current->type == PrinterConnectionType::bluetooth || current->type == PrinterConnectionType::ble)) {
      co_await disconnect();
    }
    const std::optional<SavedPrinterDeviceModelInfo> settings = co_await api_.storage().getPrinterData();
    // Another start or a change of service during the waits above has raised the generation, say
    // from 3 to 4; going on would replace the newer search's object.
    if (generation != discoveryGeneration_) {
      co_return;
    }
    discovery_ = connector_->startDiscovery();
    // The stored choice is read once per search and compared with each device found. Destroying
    // the discovery cuts both connections, so a cancelled search adds nothing.
    QObject::connect(discovery_.get(), &PrinterDiscovery::deviceFound, this,
                     [this, settings](const PrinterDeviceModel& device) { onNewDevice(device, settings); });
    QObject::connect(discovery_.get(), &PrinterDiscovery::finished, this,
                     &PrinterController::onDiscoveryFinished);
  } catch (...) {
    reportDetachedException(std::current_exception());
    publish(state().withScanning(false));
  }
}

void PrinterController::onNewDevice(const PrinterDeviceModel& device,
                                    const std::optional<SavedPrinterDeviceModelInfo>& settings) {
  QList<PrinterDeviceModel> devices = state().devices;
  // A device whose source is not others replaces the entry with its address and moves to the end:
  // A, B and a fresh A give B, A. One from others leaves the earlier entry in place, and the
  // repeat notes no reconnection.
  if (device.source != PrinterSourceType::others) {
    devices.removeIf([&device](const PrinterDeviceModel& known) { return known.address == device.address; });
  }
  const bool listed = std::any_of(devices.begin(), devices.end(), [&device](const PrinterDeviceModel& known) {
    return known.address == device.address;
  });
  if (!listed) {
    devices.append(device);
    const std::optional<PrinterDeviceModel>& current = state().printer;
    // Only the stored printer is noted, and not when it is the current one already. The search
    // goes on, and a later match overwrites this one.
    if (settings && (!current || settings->printer.address != current->address) &&
        device.isSame(settings->printer)) {
      if (std::shared_ptr<PrinterService> service = serviceFor(*settings, device)) {
        pendingReconnection_ = Reconnection{std::move(service), device};
      }
    }
  }
  publish(state().withDevices(devices));
}

void PrinterController::onDiscoveryFinished() {
  // The search is over; its object goes once its signal has returned.
  discovery_.release()->deleteLater();
  publish(state().withScanning(false));
  // The entry is taken out of the field first, because reconnect leads to cancelDiscovery, which
  // clears it.
  if (std::optional<Reconnection> reconnection = std::exchange(pendingReconnection_, std::nullopt)) {
    spawn(reconnect(std::move(*reconnection)));
  }
}

QCoro::Task<> PrinterController::reconnect(Reconnection reconnection) {
  auto self = shared_from_this();
  co_await selectPrinterService(reconnection.service);
  co_await connectToDevice(reconnection.device);
}

void PrinterController::cancelDiscovery() {
  // Also stops a start that is still waiting for storage and has no discovery object to destroy
  // yet.
  ++discoveryGeneration_;
  discovery_.reset();
  pendingReconnection_.reset();
}

QCoro::Task<> PrinterController::selectPrinterService(std::shared_ptr<PrinterService> service) {
  auto self = shared_from_this();
  cancelDiscovery();
  // This acts on the old service, so it must finish before service_ is replaced; the other way
  // round the old printer would never be told to disconnect.
  co_await disconnect();
  publish(PrinterState::update(std::nullopt, state().devices, false, state().status));
  service_ = std::move(service);
}

QCoro::Task<bool> PrinterController::connectToDevice(PrinterDeviceModel device) {
  auto self = shared_from_this();
  // Drops the stored choice along with the printer; only a successful connection below writes one
  // back.
  co_await disconnect(true);
  publish(PrinterState::update(device, state().devices, state().isScanning, StateStatus::request));
  const std::shared_ptr<PrinterService> service = service_;
  const bool connected = co_await service->connect(device);
  if (connected) {
    const SavedPrinterDeviceModelInfo choice{device, service->paperType(), service->brotherInfo()};
    const StorageResult stored = co_await api_.storage().setPrinterData(choice);
    Q_UNUSED(stored) // the printer works this session even when its choice could not be kept
    publish(PrinterState::update(device, state().devices, state().isScanning, StateStatus::initial));
  } else {
    const StorageResult removed = co_await api_.storage().deletePrinterData();
    Q_UNUSED(removed)
    publish(PrinterState::update(std::nullopt, state().devices, state().isScanning, StateStatus::initial));
  }
  co_return connected;
}

QCoro::Task<> PrinterController::disconnect(bool removeCachedData) {
  auto self = shared_from_this();
  // Raised before the first wait, so a system printer listing already running cannot bring a
  // printer back afterwards.
  ++printerChoice_;
  const std::shared_ptr<PrinterService> service = service_;
  co_await service->disconnect();
  if (removeCachedData) {
    const StorageResult removed = co_await api_.storage().deletePrinterData();
    Q_UNUSED(removed)
  }
  publish(state().withPrinter(std::nullopt));
}
