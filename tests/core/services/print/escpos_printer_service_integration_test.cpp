/*
 * Drives the printer services against a TCP server on loopback and checks the bytes that arrive. A
 * PDF ticket is written to disk and printed through a service. The recorded job is then decoded
 * back into an image and compared dot by dot with a page the test renders itself. A service has to
 * be connected before it prints, and a failed connect must make the print fail too. The last test
 * goes through PrinterController instead, with a stored choice, a scripted discovery and a fake
 * platform server.
 */
#include "core/services/print/bluetooth_escpos_printer_service.h"
#include "core/services/print/brother_printer_service.h"
#include "core/services/print/escpos_commands.h"
#include "core/services/print/escpos_printer_service.h"
#include "core/services/print/pdf_pages.h"
#include "state/print/printer_controller.h"

#include "support/fake_platform/fake_platform.h"
#include "support/run_task.h"
#include "support/test_services.h"
#include "support/tls/test_tls.h"

#include <QPointer>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

namespace {

// A printer's raw port on loopback: keeps the bytes of every connection that sent any.
class RecordingPrinter : public QObject {
public:
  // Port 0 lets the system pick a free port, which port() then reports. Tests that hand the port
  // to the service can therefore run beside other programs.
  bool listen(quint16 port = 0) {
    connect(&server_, &QTcpServer::newConnection, this, [this] {
      while (QTcpSocket* socket = server_.nextPendingConnection()) {
        // The slot is captured by its index, not by reference: a later connection appends to the
        // list and may move its elements. Bytes can arrive in several pieces, and each piece is
        // added to its own connection's slot.
        const qsizetype job = received_.size();
        received_.append(QByteArray());
        connect(socket, &QTcpSocket::readyRead, this,
                [this, socket, job] { received_[job] += socket->readAll(); });
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
      }
    });
    return server_.listen(QHostAddress::LocalHost, port);
  }
  quint16 port() const { return server_.serverPort(); }
  QList<QByteArray> jobs() const {
    QList<QByteArray> sent = received_;
    sent.removeIf([](const QByteArray& bytes) { return bytes.isEmpty(); });
    return sent;
  }

private:
  QTcpServer server_;
  QList<QByteArray> received_;
};

// A discovery that finds the given printers at once, as a Bluetooth or network search would.
class FindingConnector : public PrinterConnectorService {
public:
  explicit FindingConnector(QList<PrinterDeviceModel> found) : PrinterConnectorService(50ms), found_(found) {}
  std::unique_ptr<PrinterDiscovery> startDiscovery() override {
    auto discovery = PrinterConnectorService::startDiscovery();
    QPointer<PrinterDiscovery> running = discovery.get();
    // The zero timer fires on a later turn of the event loop, after the caller has received the
    // discovery and could connect to its signals. With the discovery as context object, the timer
    // is dropped if the discovery is destroyed first.
    QTimer::singleShot(0, running, [running, found = found_] {
      for (const PrinterDeviceModel& device : found) {
        Q_EMIT running->deviceFound(device);
      }
    });
    return discovery;
  }

private:
  QList<PrinterDeviceModel> found_;
};

PrinterDeviceModel networkPrinter(std::optional<QString> address = u"127.0.0.1"_s) {
  return PrinterDeviceModel{PrinterConnectionType::network,
                            PrinterSourceType::others,
                            u"Receipts"_s,
                            std::nullopt,
                            std::nullopt,
                            address};
}

// The expected picture of a print. At 72 dots per inch one dot is one PDF point, and the page is
// reduced to black and white before it is compared. A file that can't be rendered gives a null
// image.
QImage firstPageOf(const QByteArray& pdf) {
  QTemporaryDir folder;
  const QString path = folder.filePath(u"ticket.pdf"_s);
  QFile file(path);
  file.open(QIODevice::WriteOnly);
  file.write(pdf);
  file.close();
  const QImage page = PdfPages::firstPage(path, 72);
  return page.isNull() ? QImage() : EscPosCommands::monochrome(page);
}

// Coordinates past the right or bottom edge count as blank. sameDots relies on this when the
// printed image is larger than the page.
bool isDot(const QImage& page, int x, int y) {
  return x < page.width() && y < page.height() && qGray(page.pixel(x, y)) < 128;
}

// The bit-image lines between "no line gap" and "default line spacing", read back into dots.
QImage rasterOf(const QByteArray& bytes) {
  // The lengths are given explicitly because this command ends in a zero byte, where a plain C
  // string would stop. The search for the end begins at the start marker, so an earlier match is
  // not taken for it.
  const qsizetype start = bytes.indexOf(QByteArray("\x1b\x33\x00", 3));
  const qsizetype end = bytes.indexOf(QByteArray("\x1b\x32", 2), start);
  if (start < 0 || end < 0) {
    return {};
  }
  QList<QByteArray> stripes;
  int width = 0;
  // One stripe is a three-byte command, a two-byte width, three bytes for each column and a
  // newline. Any departure from that gives a null image, which then fails the size checks in the
  // test.
  for (qsizetype at = start + 3; at < end;) {
    if (bytes.mid(at, 3) != QByteArray("\x1b*\x21", 3)) {
      return {};
    }
    // The width comes low byte first. For 297 columns the bytes are 41 and 1, as 41 + 256 = 297.
    // The dots then take 891 bytes, and the newline is expected 896 bytes after the stripe's
    // start.
    width = static_cast<uchar>(bytes[at + 3]) | (static_cast<uchar>(bytes[at + 4]) << 8);
    stripes.append(bytes.mid(at + 5, width * 3));
    at += 5 + width * 3;
    if (bytes[at] != '\n') {
      return {};
    }
    ++at;
  }
  QImage raster(width, static_cast<int>(stripes.size()) * 24, QImage::Format_RGB32);
  raster.fill(Qt::white);
  for (int s = 0; s < stripes.size(); ++s) {
    for (int x = 0; x < width; ++x) {
      for (int bit = 0; bit < 24; ++bit) {
        // A column's three bytes run from top to bottom with the highest bit uppermost. Bit 10 is
        // therefore in the second byte under mask 0x20, ten dots below the top of its stripe.
        if (static_cast<uchar>(stripes[s][x * 3 + bit / 8]) & (0x80 >> (bit % 8))) {
          raster.setPixel(x, s * 24 + bit, qRgb(0, 0, 0));
        }
      }
    }
  }
  return raster;
}

// The ZPL graphic field's hex rows read back into dots.
QImage labelOf(const QByteArray& bytes) {
  // Four parts follow the command: two byte counts, the bytes per row and the hex data. The data
  // still carries the six closing characters ^FS^XZ, which are cut off before decoding.
  const QList<QByteArray> fields = bytes.mid(bytes.indexOf("^GFA,") + 5).split(',');
  if (fields.size() != 4 || !fields[3].endsWith("^FS^XZ")) {
    return {};
  }
  const int rowBytes = fields[2].toInt();
  const QByteArray bits = QByteArray::fromHex(fields[3].chopped(6));
  // The announced byte count must match the decoded data. A row size of zero is refused first,
  // since the height is found by dividing by it.
  if (rowBytes <= 0 || bits.size() != fields[0].toInt()) {
    return {};
  }
  QImage label(rowBytes * 8, static_cast<int>(bits.size() / rowBytes), QImage::Format_RGB32);
  label.fill(Qt::white);
  // Walks all bits row by row. With 38 bytes a row has 304 dots, so bit 310 is the dot at x 6, y
  // 1.
  for (int i = 0; i < bits.size() * 8; ++i) {
    if (static_cast<uchar>(bits[i / 8]) & (0x80 >> (i % 8))) {
      label.setPixel((i % (rowBytes * 8)), i / (rowBytes * 8), qRgb(0, 0, 0));
    }
  }
  return label;
}

// Every dot of the page is printed and nothing else; the padding up to the line or byte is blank.
bool sameDots(const QImage& page, const QImage& printed) {
  // The printed image may be larger than the page but not smaller, or dots of the page could be
  // lost unnoticed.
  if (printed.width() < page.width() || printed.height() < page.height()) {
    return false;
  }
  for (int y = 0; y < printed.height(); ++y) {
    for (int x = 0; x < printed.width(); ++x) {
      if (isDot(page, x, y) != isDot(printed, x, y)) {
        return false;
      }
    }
  }
  return true;
}

} // namespace

class EscPosPrinterServiceIntegrationTest : public QObject {
  Q_OBJECT
private:
  QTemporaryDir folder_;
  const QByteArray ticket_ = FakePlatform::makeTicketPdf(u"Ticket 12"_s);

  // The name is the same for each call, so a later ticket overwrites the earlier one. The file is
  // closed on return and can be read by the service at once.
  QString ticketFile(const QByteArray& bytes) {
    const QString path = folder_.filePath(u"12_7"_s);
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(bytes);
    return path;
  }

private Q_SLOTS:
  void aReceiptIsTheRenderedPageBetweenInitialiseAndCut() {
    RecordingPrinter printer;
    QVERIFY(printer.listen());
    EscPosPrinterService service(PrinterPaperType::receipt, printer.port());
    QVERIFY(runTask(service.connect(networkPrinter())));
    QVERIFY(runTask(service.printFile(ticketFile(ticket_))));

    // The job shows up with its first bytes while the rest may still be on the way. Waiting for
    // the cut command at its end makes sure that the copy taken below is complete.
    QTRY_COMPARE(printer.jobs().size(), 1);
    QTRY_VERIFY(printer.jobs().first().endsWith(QByteArray("\x1dV\x00", 3)));
    const QByteArray job = printer.jobs().first();
    QVERIFY(job.startsWith("\x1b@"));
    QVERIFY(job.contains("\x1b\x64\x01"));
    const QImage page = firstPageOf(ticket_);
    QCOMPARE(page.width(), 297); // A6 at one dot per point
    const QImage raster = rasterOf(job);
    QCOMPARE(raster.width(), page.width());
    // The height is filled up to whole stripes of 24 dots: a page of 420 dots takes 18 stripes,
    // which is 432.
    QCOMPARE(raster.height(), (page.height() + 23) / 24 * 24);
    QVERIFY(sameDots(page, raster));
    // A null image has no dots, so it would match a blank raster. This keeps the comparison above
    // from passing on two empty pictures.
    QVERIFY(!sameDots(QImage(), raster)); // the ticket's text printed some dots
  }

  void aLabelIsTheRenderedPageAsOneZplGraphic() {
    RecordingPrinter printer;
    QVERIFY(printer.listen());
    EscPosPrinterService service(PrinterPaperType::label, printer.port());
    QVERIFY(runTask(service.connect(networkPrinter())));
    QVERIFY(runTask(service.printFile(ticketFile(ticket_))));

    QTRY_COMPARE(printer.jobs().size(), 1);
    QTRY_VERIFY(printer.jobs().first().endsWith("^XZ"));
    const QByteArray job = printer.jobs().first();
    QVERIFY(job.startsWith("^XA^FO0,0^GFA,"));
    const QImage page = firstPageOf(ticket_);
    const QImage label = labelOf(job);
    // Rows are filled up to whole bytes: 297 dots need 38 bytes, which is 304 dots.
    QCOMPARE(label.width(), (page.width() + 7) / 8 * 8);
    QCOMPARE(label.height(), page.height());
    QVERIFY(sameDots(page, label));
  }

  void aPrinterThatCannotBeReachedDoesNotConnect_data() {
    QTest::addColumn<PrinterDeviceModel>("device");
    PrinterDeviceModel bluetooth = networkPrinter(u"00:11:22:33:44:55"_s);
    bluetooth.type = PrinterConnectionType::bluetooth;
    PrinterDeviceModel usb = networkPrinter(std::nullopt);
    usb.type = PrinterConnectionType::usb;
    QTest::newRow("nobody listens") << networkPrinter();
    QTest::newRow("no address") << networkPrinter(std::nullopt);
    QTest::newRow("Bluetooth") << bluetooth;
    QTest::newRow("USB") << usb;
  }

  void aPrinterThatCannotBeReachedDoesNotConnect() {
    QFETCH(PrinterDeviceModel, device);
    // Listening and closing again yields a port number that the system has just released, so a
    // connection to it is refused.
    QTcpServer closed;
    QVERIFY(closed.listen(QHostAddress::LocalHost));
    const quint16 port = closed.serverPort();
    closed.close();
    EscPosPrinterService service(PrinterPaperType::receipt, port);
    QVERIFY(!runTask(service.connect(device)));
    // Printing without a connection has to report failure too.
    QVERIFY(!runTask(service.printFile(ticketFile(ticket_))));
  }

  void aBrokenPdfSendsNothing_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::newRow("cut off") << ticket_.left(ticket_.size() / 2);
    QTest::newRow("HTML") << QByteArray("<html>Oops</html>");
  }

  void aBrokenPdfSendsNothing() {
    QFETCH(QByteArray, file);
    RecordingPrinter printer;
    QVERIFY(printer.listen());
    EscPosPrinterService service(PrinterPaperType::receipt, printer.port());
    // The connection succeeds here, so the failure that follows comes from the file and not from
    // the printer.
    QVERIFY(runTask(service.connect(networkPrinter())));
    QVERIFY(!runTask(service.printFile(ticketFile(file))));
    QTest::qWait(50); // no job may reach the printer within a while
    QCOMPARE(printer.jobs().size(), 0);
  }

  // Without their libraries on this platform, these services never connect or print.
  void theBluetoothAndBrotherServicesFail() {
    BluetoothEscPosPrinterService bluetooth;
    BrotherPrinterService brother;
    PrinterDeviceModel device = networkPrinter(u"00:11:22:33:44:55"_s);
    device.type = PrinterConnectionType::bluetooth;
    QVERIFY(!runTask(bluetooth.connect(device)));
    QVERIFY(!runTask(bluetooth.printFile(ticketFile(ticket_))));
    device.source = PrinterSourceType::brother;
    QVERIFY(!runTask(brother.connect(device)));
    QVERIFY(!runTask(brother.printFile(ticketFile(ticket_))));
  }

  // The stored choice is a receipt printer on the network: once a discovery finds it again, the
  // holder switches to it after the discovery ends, keeps the choice and prints there.
  void aFoundPrinterThatMatchesTheStoredChoiceTakesOver() {
    // Must come before the services are created: test mode moves the standard folders elsewhere,
    // so the user's own settings and cache stay untouched.
    QStandardPaths::setTestModeEnabled(true);
    TestTls::trustTestCa();
    FakePlatformServer server;
    QVERIFY(server.start());
    FakePlatform platform(server);
    TestServices services(u"WEB_AUTHORITY_EU_CLOUD=%1\n"_s.arg(server.authority()));
    const SavedPrinterDeviceModelInfo choice{networkPrinter(), PrinterPaperType::receipt, std::nullopt};
    QVERIFY(!runTask(services.storage().setPrinterData(choice)).isFailure());
    RecordingPrinter printer;
    // The controller is not told a port, so the recording printer has to listen on the service's
    // fixed one.
    QVERIFY2(printer.listen(EscPosPrinterService::kRawPort), "port 9100 of loopback is taken");

    PrinterDeviceModel found = networkPrinter();
    // Only the name differs from the stored choice. The device still has to match, and the new
    // name shows below that the found record replaced the stored one.
    found.name = u"Receipts (found)"_s;
    auto controller = std::make_shared<PrinterController>(services.services(), HttpClientSettings{},
                                                          std::make_unique<FindingConnector>(QList{found}));
    runTask(controller->startDiscovery());
    QTRY_COMPARE(controller->state().printer, std::optional(found));
    QTRY_COMPARE(controller->state().status, StateStatus::initial);
    QCOMPARE(controller->state().devices, QList{found});
    QCOMPARE(controller->state().isScanning, false);
    const std::optional<SavedPrinterDeviceModelInfo> kept = runTask(services.storage().getPrinterData());
    QCOMPARE(kept,
             std::optional(SavedPrinterDeviceModelInfo{found, PrinterPaperType::receipt, std::nullopt}));

    // The two ids make up the name of the cached ticket, 12_7, which must be gone once it has been
    // printed.
    runTask(controller->printDocument(u"12"_s, u"7"_s));
    QCOMPARE(controller->state().status, StateStatus::success);
    QTRY_COMPARE(printer.jobs().size(), 1);
    QTRY_VERIFY(printer.jobs().first().endsWith(QByteArray("\x1dV\x00", 3)));
    QVERIFY(!QFile::exists(QStandardPaths::writableLocation(QStandardPaths::CacheLocation) +
                           u"/file_cache/12_7"_s));
  }
};

QTEST_MAIN(EscPosPrinterServiceIntegrationTest)
#include "escpos_printer_service_integration_test.moc"
