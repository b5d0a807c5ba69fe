#include "support/fake_platform/fake_platform.h"
#include "support/pdf_page_summary.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

const QString kScript = QStringLiteral(KIOSK_TEST_SOURCE_DIR "/../scripts/print_scheduler.sh");

struct Answer {
  int exitCode = -1;
  QString output;
};

// A CUPS client's answer; without a server of the test's, the machine's scheduler answers.
Answer run(const QString& program, const QStringList& arguments, const QString& server = {}) {
  QProcess process;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.remove(u"CUPS_SERVER"_s);
  environment.insert(u"LC_ALL"_s, u"C"_s);
  if (!server.isEmpty()) {
    environment.insert(u"CUPS_SERVER"_s, server);
  }
  process.setProcessEnvironment(environment);
  process.setProcessChannelMode(QProcess::MergedChannels);
  process.start(program, arguments);
  process.waitForFinished(30000);
  return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
          QString::fromLocal8Bit(process.readAll())};
}

// What the machine's scheduler says of itself and its printers, whether it runs or not.
QString machinePrinters() {
  return run(u"lpstat"_s, {u"-r"_s}).output + run(u"lpstat"_s, {u"-e"_s}).output +
         run(u"lpstat"_s, {u"-d"_s}).output;
}

QByteArray machineCupsPdfConfig() {
  QFile file(u"/etc/cups/cups-pdf.conf"_s);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// The print scheduler of the tests and the demo runs beside the machine's: it reaches neither the
// machine's scheduler nor its printers, its default printer or its cups-pdf configuration, and its
// queue's files land in its own folder.
class PrintSchedulerIntegrationTest : public QObject {
  Q_OBJECT
private:
  QTemporaryDir folder_;
  const QString queue_ = u"KioskSchedulerTest-%1"_s.arg(QCoreApplication::applicationPid());

  QString socket() const { return folder_.filePath(u"socket"_s); }
  QString queueConfig() const { return u"/etc/cups/cups-pdf-%1.conf"_s.arg(queue_); }

  QStringList printedFiles() const {
    return QDir(folder_.filePath(u"printed"_s)).entryList({u"*job_*.pdf"_s}, QDir::Files);
  }

private Q_SLOTS:
  void initTestCase() {
    QVERIFY(folder_.isValid());
    // The scheduler's filters run as another user, who must reach its files.
    QVERIFY(QFile::setPermissions(folder_.path(), QFile::permissions(folder_.path()) | QFile::ExeOther));
  }

  void printsIntoItsFolderAndLeavesTheMachineAsItWas() {
    const QString printersBefore = machinePrinters();
    const QByteArray configBefore = machineCupsPdfConfig();

    const Answer started = run(kScript, {u"start"_s, folder_.path(), queue_, folder_.filePath(u"printed"_s)});
    QVERIFY2(started.exitCode == 0, qPrintable(started.output));
    QCOMPARE(machinePrinters(), printersBefore);
    QCOMPARE(machineCupsPdfConfig(), configBefore);
    QVERIFY(QFile::exists(queueConfig()));
    QCOMPARE(run(u"lpstat"_s, {u"-d"_s}, socket()).output.trimmed(),
             u"system default destination: %1"_s.arg(queue_));

    const QByteArray ticket = FakePlatform::makeTicketPdf(u"Ticket"_s);
    const QString ticketFile = folder_.filePath(u"ticket.pdf"_s);
    QFile file(ticketFile);
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write(ticket) == ticket.size());
    file.close();
    const Answer printed = run(u"lp"_s, {u"-d"_s, queue_, ticketFile}, socket());
    QVERIFY2(printed.exitCode == 0, qPrintable(printed.output));
    QTRY_COMPARE_WITH_TIMEOUT(printedFiles().size(), 1, 20000);
    const QString output = folder_.filePath(u"printed/"_s + printedFiles().first());
    // cups-pdf fills its file after it took the job.
    QTRY_VERIFY_WITH_TIMEOUT(!pdfPageSummaries(output).isEmpty(), 20000);
    QCOMPARE(pdfPageSummaries(output), pdfPageSummaries(ticket));

    const Answer stopped = run(kScript, {u"stop"_s, folder_.path()});
    QVERIFY2(stopped.exitCode == 0, qPrintable(stopped.output));
    QVERIFY(!QFile::exists(queueConfig()));
    QVERIFY(run(u"lpstat"_s, {u"-r"_s}, socket()).output.contains(u"not running"_s));
    QCOMPARE(machinePrinters(), printersBefore);
    QCOMPARE(machineCupsPdfConfig(), configBefore);
  }

  void cleanupTestCase() { run(kScript, {u"stop"_s, folder_.path()}); }
};

QTEST_MAIN(PrintSchedulerIntegrationTest)
#include "print_scheduler_integration_test.moc"
