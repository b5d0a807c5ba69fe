#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

// After the tests the print queue's fixture stops the scheduler it started, and nothing else: a
// scheduler that ran before belongs to the machine. A copy of sleep named cupsd stands for the one
// it started.
class PrintQueueStopTest : public QObject {
  Q_OBJECT
private:
  QTemporaryDir folder_;

  QString output() const { return folder_.filePath(QStringLiteral("output")); }

  // A process of that name that runs until it is stopped.
  std::unique_ptr<QProcess> startProcessNamed(const QString& name) const {
    const QString program = folder_.filePath(name);
    if (!QFile::exists(program)) {
      QFile::copy(QStandardPaths::findExecutable(QStringLiteral("sleep")), program);
    }
    auto process = std::make_unique<QProcess>();
    process->start(program, {QStringLiteral("60")});
    process->waitForStarted();
    return process;
  }

  void noteStarted(const QProcess& scheduler) const {
    QFile note(output() + QStringLiteral(".cupsd-pid"));
    QVERIFY(note.open(QIODevice::WriteOnly));
    note.write(QByteArray::number(scheduler.processId()) + '\n');
  }

  int stop() const {
    QProcess script;
    script.start(QStringLiteral(KIOSK_TEST_SOURCE_DIR "/support/print_queue.sh"),
                 {QStringLiteral("stop"), output()});
    script.waitForFinished(10000);
    return script.exitCode();
  }

private Q_SLOTS:
  void initTestCase() { QVERIFY(folder_.isValid()); }

  void theSchedulerItStartedStops() {
    const auto scheduler = startProcessNamed(QStringLiteral("cupsd"));
    noteStarted(*scheduler);
    QCOMPARE(stop(), 0);
    QVERIFY(scheduler->waitForFinished(5000));
    QVERIFY(!QFile::exists(output() + QStringLiteral(".cupsd-pid")));
  }

  void aProcessThatIsNoLongerTheSchedulerStays() {
    const auto other = startProcessNamed(QStringLiteral("other"));
    noteStarted(*other);
    QCOMPARE(stop(), 0);
    QCOMPARE(other->state(), QProcess::Running);
    other->kill();
    other->waitForFinished();
  }

  void withoutASchedulerOfItsOwnNothingHappens() { QCOMPARE(stop(), 0); }
};

QTEST_GUILESS_MAIN(PrintQueueStopTest)
#include "print_queue_stop_test.moc"
