/*
 * Checks that crash envelopes stay within a byte limit, keep the order they came in, and outlast
 * the spool object that wrote them. init gives each test a fresh temporary folder. The envelopes
 * are told apart by their fill letter or text, and keptInOrder drains the spool to show what is
 * left. The time is handed to keep, so a standing or backward clock is staged without waiting.
 */
#include "core/services/crash_reports/crash_spool.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace std::chrono_literals;

namespace {
const TimePoint kNoon{std::chrono::sys_days{std::chrono::year{2026} / 12 / 16} + 12h};

QByteArray envelopeOf(char fill, int size) {
  return QByteArray(size, fill);
}
} // namespace

class CrashSpoolTest : public QObject {
  Q_OBJECT
private:
  std::unique_ptr<QTemporaryDir> folder_;

  // Leaves the spool empty: it takes the oldest envelope and removes it by name until oldest
  // returns nothing.
  QList<QByteArray> keptInOrder(CrashSpool& spool) {
    QList<QByteArray> kept;
    while (auto next = spool.oldest()) {
      kept.append(next->envelope);
      spool.remove(next->name);
    }
    return kept;
  }

private Q_SLOTS:
  void init() {
    folder_ = std::make_unique<QTemporaryDir>();
    QVERIFY(folder_->isValid());
  }

  void theOldestGoFirstToStayWithinTheLimit_data() {
    QTest::addColumn<int>("count");
    QTest::addColumn<QByteArray>("survivors");
    QTest::newRow("all fit") << 3 << QByteArray("abc");
    QTest::newRow("exactly full") << 4 << QByteArray("abcd");
    // Seven envelopes of 100 bytes are 700 against a limit of 400, so a, b and c go and d to g
    // stay.
    QTest::newRow("over the limit") << 7 << QByteArray("defg");
  }

  void theOldestGoFirstToStayWithinTheLimit() {
    QFETCH(int, count);
    QFETCH(QByteArray, survivors);
    CrashSpool spool(folder_->filePath("spool"), 400);
    for (int i = 0; i < count; ++i) {
      // A clock that stands still still keeps the order of arrival.
      QVERIFY(spool.keep(envelopeOf(char('a' + i), 100), kNoon));
      QVERIFY(spool.totalBytes() <= 400);
    }
    QList<QByteArray> expected;
    for (char fill : survivors) {
      expected.append(envelopeOf(fill, 100));
    }
    QCOMPARE(keptInOrder(spool), expected);
  }

  void theOrderOfArrivalSurvivesARestartAndAClockGoingBack() {
    {
      CrashSpool spool(folder_->filePath("spool"), 1000);
      QVERIFY(spool.keep("first", kNoon));
    }
    CrashSpool spool(folder_->filePath("spool"), 1000);
    // The second report is stamped an hour before the first, yet must come after it: arrival
    // counts, not the time given.
    QVERIFY(spool.keep("second", kNoon - 1h));
    QCOMPARE(keptInOrder(spool), (QList<QByteArray>{"first", "second"}));
  }

  void anEnvelopeLargerThanTheLimitIsRefusedAndKeepsTheOthers() {
    CrashSpool spool(folder_->filePath("spool"), 400);
    QVERIFY(spool.keep(envelopeOf('a', 100), kNoon));
    // One byte over the limit: it would not fit even into an empty spool, so nothing may be
    // dropped for it.
    QVERIFY(!spool.keep(envelopeOf('b', 401), kNoon));
    QCOMPARE(keptInOrder(spool), QList<QByteArray>{envelopeOf('a', 100)});
  }

  void aFileTooLargeToSendIsDroppedInsteadOfBlockingTheRest() {
    CrashSpool spool(folder_->filePath("spool"), 400);
    QVERIFY(spool.keep(envelopeOf('a', 100), kNoon));
    QVERIFY(spool.keep(envelopeOf('b', 100), kNoon));
    // Lets the oldest envelope grow from 100 to 500 bytes without the spool taking part, so that
    // it alone exceeds the limit of 400.
    QFile grown(folder_->filePath("spool/" + spool.names().first()));
    QVERIFY(grown.open(QIODevice::Append));
    grown.write(envelopeOf('a', 400));
    grown.close();
    QCOMPARE(keptInOrder(spool), QList<QByteArray>{envelopeOf('b', 100)});
  }

  void aFolderThatCannotBeMadeRefusesQuietly() {
    QFile blocker(folder_->filePath("taken"));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // The parent is a plain file, so the folder cannot be made; keep then returns false and oldest
    // has no value.
    CrashSpool spool(folder_->filePath("taken/spool"), 400);
    QVERIFY(!spool.keep("report", kNoon));
    QVERIFY(!spool.oldest());
  }
};

QTEST_APPLESS_MAIN(CrashSpoolTest)
#include "crash_spool_test.moc"
