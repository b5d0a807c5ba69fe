#include "core/services/print/escpos_printer_service.h"

#include "core/services/print/escpos_commands.h"
#include "core/services/print/pdf_pages.h"
#include "core/services/print/zpl_label.h"

#include <QCoro/QCoroAbstractSocket>
#include <QCoro/QCoroFuture>
#include <QCoro/QCoroSignal>
#include <QTcpSocket>
#include <QtConcurrent/QtConcurrentRun>

namespace {

constexpr int kPointsPerInch = 72;
constexpr std::chrono::seconds kSendTimeout{30};

bool isTcp(const PrinterDeviceModel& device) {
  return device.type == PrinterConnectionType::network && device.address && !device.address->isEmpty();
}

// The first page at its own size; empty when the file is no whole PDF.
QByteArray pageBytes(const QString& path, PrinterPaperType paper) {
  const QImage page = PdfPages::firstPage(path, kPointsPerInch);
  if (page.isNull()) {
    return {};
  }
  return paper == PrinterPaperType::receipt ? EscPosCommands::receipt(page) : ZplLabel::fromImage(page);
}

} // namespace

EscPosPrinterService::EscPosPrinterService(PrinterPaperType paper, quint16 port,
                                           std::chrono::milliseconds connectTimeout)
    : paper_(paper), port_(port), connectTimeout_(connectTimeout) {}

QCoro::Task<bool> EscPosPrinterService::connect(PrinterDeviceModel device) {
  if (!isTcp(device)) {
    co_return false;
  }
  QTcpSocket socket;
  const bool reached = co_await open(socket, *device.address);
  if (reached) {
    printer_ = std::move(device);
  }
  socket.abort();
  co_return reached;
}

// Each print opens its own connection, so there is nothing to close in between.
QCoro::Task<> EscPosPrinterService::disconnect() {
  co_return;
}

QCoro::Task<bool> EscPosPrinterService::printFile(QString path) {
  if (!printer_) {
    co_return false;
  }
  QFuture<QByteArray> rendering = QtConcurrent::run(&pageBytes, path, paper_);
  const QByteArray bytes = co_await rendering;
  if (bytes.isEmpty()) {
    co_return false;
  }
  co_return co_await send(bytes);
}

// QCoro's connect waits out its whole time-out when the printer refuses; a refusal ends it here.
QCoro::Task<bool> EscPosPrinterService::open(QTcpSocket& socket, QString host) const {
  socket.connectToHost(host, port_);
  while (socket.state() != QAbstractSocket::ConnectedState &&
         socket.state() != QAbstractSocket::UnconnectedState) {
    auto changed = qCoro(&socket, &QAbstractSocket::stateChanged, connectTimeout_);
    const std::optional<QAbstractSocket::SocketState> next = co_await std::move(changed);
    if (!next) {
      socket.abort();
    }
  }
  co_return socket.state() == QAbstractSocket::ConnectedState;
}

// The raw port gives no answer: a job counts as printed when every byte reached the printer and it
// closed nothing early.
QCoro::Task<bool> EscPosPrinterService::send(QByteArray bytes) const {
  QTcpSocket socket;
  if (!co_await open(socket, *printer_->address)) {
    co_return false;
  }
  socket.write(bytes);
  while (socket.bytesToWrite() > 0) {
    const std::optional<qint64> written = co_await qCoro(socket).waitForBytesWritten(kSendTimeout);
    if (!written || socket.state() != QAbstractSocket::ConnectedState) {
      co_return false;
    }
  }
  socket.disconnectFromHost();
  if (socket.state() != QAbstractSocket::UnconnectedState) {
    co_await qCoro(socket).waitForDisconnected(kSendTimeout);
  }
  co_return socket.error() == QAbstractSocket::UnknownSocketError ||
      socket.error() == QAbstractSocket::RemoteHostClosedError;
}
