#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

// The print scheduler's stop ends the scheduler its start noted, and nothing else: after a restart of
// the machine the number it noted may be another program's. A copy of sleep named cupsd stands for
// the one it started.
class PrintSchedulerStopTest : public QObject {
  Q_OBJECT
private:
  QTemporaryDir folder_;

  QString pidFile() const { return folder_.filePath(QStringLiteral("cupsd.pid")); }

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
    QFile note(pidFile());
    QVERIFY(note.open(QIODevice::WriteOnly));
    note.write(QByteArray::number(scheduler.processId()) + '\n');
  }

  int stop() const {
    QProcess script;
    script.start(QStringLiteral(KIOSK_TEST_SOURCE_DIR "/../scripts/print_scheduler.sh"),
                 {QStringLiteral("stop"), folder_.path()});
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
    QVERIFY(!QFile::exists(pidFile()));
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

QTEST_GUILESS_MAIN(PrintSchedulerStopTest)
#include "print_scheduler_stop_test.moc"
