#pragma once

#include "core/services/print/printer_service.h"

#include <QTcpSocket>

#include <chrono>

// Receipt printers speaking ESC/POS and Zebra label printers, reached over TCP. This platform has
// no USB or Bluetooth transport for them: such a printer never connects.
class EscPosPrinterService : public PrinterService {
public:
  // 9100 is the raw printing port of receipt and Zebra printers alike.
  static constexpr quint16 kRawPort = 9100;

  explicit EscPosPrinterService(PrinterPaperType paper, quint16 port = kRawPort,
                                std::chrono::milliseconds connectTimeout = std::chrono::seconds(10));

  QCoro::Task<bool> connect(PrinterDeviceModel device) override;
  QCoro::Task<> disconnect() override;
  // Receipt paper: the first page as an ESC/POS bit image; label paper: the first page as a ZPL
  // graphic. Both at the page's own size, one dot per point.
  QCoro::Task<bool> printFile(QString path) override;

  std::optional<PrinterPaperType> paperType() const override { return paper_; }

private:
  QCoro::Task<bool> open(QTcpSocket& socket, QString host) const;
  QCoro::Task<bool> send(QByteArray bytes) const;

  PrinterPaperType paper_;
  quint16 port_;
  std::chrono::milliseconds connectTimeout_;
  std::optional<PrinterDeviceModel> printer_;
};
