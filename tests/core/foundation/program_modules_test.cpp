#include "core/foundation/program_module.h"
#include "core/services/print/pdf_pages.h"
#include "core/services/print/system_printer.h"
#include "support/fake_platform/fake_platform.h"
#include "ui/utilities/phone_numbers.h"

#include <QCoreApplication>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

bool mapped(const QByteArray& library) {
  QFile maps(u"/proc/self/maps"_s);
  return maps.open(QIODevice::ReadOnly) && maps.readAll().contains(library);
}

} // namespace

// The print service's client and libphonenumber come with their modules, beside this test as beside
// the terminal: a program of the layers maps neither until a printer is looked up or a phone number
// checked.
class ProgramModulesTest : public QObject {
  Q_OBJECT
private Q_SLOTS:
  void initTestCase() {
    QVERIFY(!mapped("libcups.so"));
    QVERIFY(!mapped("libprotobuf.so"));
    QVERIFY(!mapped("libphonenumber.so"));
  }

  void aPhoneNumberIsCheckedByItsModule() {
    QCOMPARE(PhoneNumbers::validInternational(u"4915123456789"_s), std::optional(u"+4915123456789"_s));
    QCOMPARE(PhoneNumbers::validInternational(u"49151"_s), std::nullopt);
    QVERIFY(mapped("libphonenumber.so"));
    QVERIFY(!mapped("libcups.so"));
  }

  void aTicketIsReadByThePrintModule() {
    QTemporaryDir folder;
    const QString path = folder.filePath(u"ticket.pdf"_s);
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    const QByteArray pdf = FakePlatform::makeTicketPdf(u"Ticket"_s);
    file.write(pdf);
    file.close();
    QVERIFY(PdfPages::isWhole(path));
    const QImage page = PdfPages::firstPage(path, 72);
    QVERIFY(!page.isNull());
    QVERIFY(page.width() > 0 && page.height() > 0);

    // A ticket cut off before its end is none.
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(pdf.left(pdf.size() / 2));
    file.close();
    QVERIFY(!PdfPages::isWhole(path));
    QVERIFY(PdfPages::firstPage(path, 72).isNull());
    QVERIFY(mapped("libcups.so"));
  }

  void aFolderWithoutTheModuleGivesNothing() {
    QTemporaryDir empty;
    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression(u"The module kiosk_system_print cannot be loaded"_s));
    QCOMPARE(loadProgramModule(empty.path(), u"kiosk_system_print"_s), nullptr);
  }

  void aFileThatIsNoModuleGivesNothing() {
    QTemporaryDir folder;
    QFile fake(folder.filePath(u"kiosk_system_print.so"_s));
    QVERIFY(fake.open(QIODevice::WriteOnly));
    fake.write("not a library");
    fake.close();
    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression(u"The module kiosk_system_print cannot be loaded"_s));
    QCOMPARE(loadProgramModule(folder.path(), u"kiosk_system_print"_s), nullptr);
  }

  void aModuleMissingAtItsFirstUseLoadsAtALaterOne_data() {
    QTest::addColumn<int>("retryMilliseconds");
    QTest::addColumn<bool>("loadsLater");
    QTest::newRow("the retry interval has passed") << 0 << true;
    QTest::newRow("within the retry interval") << 3'600'000 << false;
  }

  // As while an update copies the modules: the folder is empty at the first use and filled before a
  // later one.
  void aModuleMissingAtItsFirstUseLoadsAtALaterOne() {
    QFETCH(int, retryMilliseconds);
    QFETCH(bool, loadsLater);
    QTemporaryDir folder;
    ProgramModule module(folder.path(), u"kiosk_phone_numbers"_s,
                         std::chrono::milliseconds(retryMilliseconds));
    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression(u"The module kiosk_phone_numbers cannot be loaded"_s));
    QTest::failOnWarning(QRegularExpression(u"cannot be loaded"_s));
    QCOMPARE(module.instance(), nullptr);
    QCOMPARE(module.instance(), nullptr); // the same failure again: not logged again

    const QString copy = folder.filePath(u"kiosk_phone_numbers.so"_s);
    QVERIFY(QFile::copy(QCoreApplication::applicationDirPath() + u"/kiosk_phone_numbers.so"_s, copy));
    QObject* const loaded = module.instance();
    QCOMPARE(loaded != nullptr, loadsLater);
    if (loaded) {
      QVERIFY(QFile::remove(copy));
      QCOMPARE(module.instance(), loaded); // loaded, it stays
    }
  }
};

QTEST_GUILESS_MAIN(ProgramModulesTest)
#include "program_modules_test.moc"
