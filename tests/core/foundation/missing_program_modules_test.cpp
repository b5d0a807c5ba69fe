#include "core/services/print/pdf_pages.h"
#include "core/services/print/system_print_job.h"
#include "core/services/print/system_printer.h"
#include "support/fake_platform/fake_platform.h"
#include "ui/utilities/phone_numbers.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

// A terminal whose modules are missing (a broken installation) still runs: it finds no printer, reads
// no ticket and takes no phone number, and says why once in its log.
class MissingProgramModulesTest : public QObject {
  Q_OBJECT
private Q_SLOTS:
  void aMissingPrintModuleMeansNoPrinterAndNoTicket() {
    QTemporaryDir folder;
    const QString path = folder.filePath(u"ticket.pdf"_s);
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(FakePlatform::makeTicketPdf(u"Ticket"_s));
    file.close();

    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression(u"The module kiosk_system_print cannot be loaded"_s));
    QTest::failOnWarning(QRegularExpression(u"cannot be loaded"_s));
    QVERIFY(listSystemPrinters().isEmpty());
    QVERIFY(!PdfPages::isWhole(path));
    QVERIFY(PdfPages::firstPage(path, 72).isNull());
    QVERIFY(!submitPrintJob(path, u"KioskTickets"_s, u"ticket"_s));
  }

  void aMissingPhoneNumberModuleTakesNoNumber() {
    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression(u"The module kiosk_phone_numbers cannot be loaded"_s));
    QTest::failOnWarning(QRegularExpression(u"cannot be loaded"_s));
    QCOMPARE(PhoneNumbers::validInternational(u"4915123456789"_s), std::nullopt);
    QCOMPARE(PhoneNumbers::validInternational(u"4915123456789"_s), std::nullopt);
  }
};

QTEST_GUILESS_MAIN(MissingProgramModulesTest)
#include "missing_program_modules_test.moc"
