/*
 * Checks what becomes of tasks that nobody awaits: they run to their end, and an exception goes to
 * the handler or, without one, to the log in redacted form. The helper tasks wait 5 ms first, so
 * they finish only after spawn() has returned.
 */
#include "core/async/spawn.h"
#include "core/foundation/redaction.h"
#include "support/captured_log.h"

#include <QCoro/QCoroTimer>
#include <QTest>

#include <stdexcept>

using namespace std::chrono_literals;

class SpawnTest : public QObject {
  Q_OBJECT
private:
  // The message is taken by value, so the coroutine keeps its own copy; a reference to the
  // caller's temporary would dangle after the wait.
  static QCoro::Task<int> failLater(QString message) {
    QTimer timer;
    timer.start(5ms);
    co_await timer;
    throw std::runtime_error(message.toStdString());
  }

  static QCoro::Task<> finishLater(bool& finished) {
    QTimer timer;
    timer.start(5ms);
    co_await timer;
    finished = true;
  }

private Q_SLOTS:
  // The handlers capture locals of their test by reference, so none may stay set once that test
  // has ended.
  void cleanup() { setDetachedExceptionHandler({}); }

  void exceptionOfDetachedTaskReachesTheHandler() {
    QStringList reported;
    setDetachedExceptionHandler([&reported](std::exception_ptr error) {
      try {
        std::rethrow_exception(error);
      } catch (const std::runtime_error& e) {
        reported.append(QString::fromUtf8(e.what()));
      }
    });

    spawn(failLater(QStringLiteral("printer vanished")));
    QVERIFY(reported.isEmpty()); // the caller goes on at once
    QTRY_COMPARE(reported, QStringList{QStringLiteral("printer vanished")});
  }

  void detachedTaskRunsToItsEnd() {
    bool finished = false;
    int reports = 0;
    setDetachedExceptionHandler([&reports](std::exception_ptr) { ++reports; });

    spawn(finishLater(finished));
    QTRY_VERIFY(finished);
    QCOMPARE(reports, 0);
  }

  void withoutAHandlerTheFailureIsLoggedRedacted() {
    // Held in an optional so that reset() can end the capture before the checks; the messages are
    // copied out first.
    std::optional<CapturedLog> log(std::in_place);
    // In the message this value follows no key such as token, so it is redacted only because it
    // was remembered.
    rememberHeldSecret(QStringLiteral("9|sp4wn-held"));
    spawn(failLater(QStringLiteral("GET /x?access_token=abc answered 9|sp4wn-held, token: t0k")));
    const bool arrived = QTest::qWaitFor([&log] { return !log->messages().isEmpty(); });
    const QStringList logged = log->messages();
    log.reset();
    QVERIFY(arrived);
    // Inside the address the mark is percent-encoded, with %3C and %3E for its angle brackets.
    QCOMPARE(logged, QStringList{QStringLiteral("Detached task failed: GET /x?access_token=%3Credacted%3E "
                                                "answered <redacted>, token: <redacted>")});
  }
};

QTEST_GUILESS_MAIN(SpawnTest)
#include "spawn_test.moc"
