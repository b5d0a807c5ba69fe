#include "core/domain/json/decode_error.h"
#include "core/foundation/state_error.h"
#include "core/services/crash_reports/crash_event_filter.h"
#include "core/services/crash_reports/exception_description.h"

#include <QTest>

#include <stdexcept>

Q_DECLARE_METATYPE(std::exception_ptr)

namespace {
const char* const kClosed = kEmitAfterCloseMessage;
}

class CrashEventFilterTest : public QObject {
  Q_OBJECT
private Q_SLOTS:
  void onlyTheClosedHoldersStateErrorIsDropped_data() {
    QTest::addColumn<std::exception_ptr>("error");
    QTest::addColumn<bool>("reportable");
    QTest::newRow("state error, exact message") << std::make_exception_ptr(StateError(kClosed)) << false;
    QTest::newRow("state error, other message")
        << std::make_exception_ptr(StateError("Cannot emit new states after calling close.")) << true;
    QTest::newRow("state error, other case")
        << std::make_exception_ptr(StateError("cannot emit new states after calling close")) << true;
    QTest::newRow("same message, another error")
        << std::make_exception_ptr(std::runtime_error(kClosed)) << true;
    QTest::newRow("same message, a logic error")
        << std::make_exception_ptr(std::logic_error(kClosed)) << true;
    QTest::newRow("not a std::exception") << std::make_exception_ptr(42) << true;
    QTest::newRow("no exception") << std::exception_ptr() << true;
  }

  void onlyTheClosedHoldersStateErrorIsDropped() {
    QFETCH(std::exception_ptr, error);
    QFETCH(bool, reportable);
    QCOMPARE(isReportable(error), reportable);
  }

  void anExceptionIsDescribedByItsTypeAndMessage_data() {
    QTest::addColumn<std::exception_ptr>("error");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("message");
    QTest::newRow("own error") << std::make_exception_ptr(DecodeError(DecodeError::Kind::type, "no id"))
                               << "DecodeError"
                               << "no id";
    QTest::newRow("state error") << std::make_exception_ptr(StateError(kClosed)) << "StateError"
                                 << QString::fromLatin1(kClosed);
    QTest::newRow("standard error") << std::make_exception_ptr(std::out_of_range("index 3"))
                                    << "std::out_of_range"
                                    << "index 3";
    QTest::newRow("unknown type") << std::make_exception_ptr(42) << "unknown exception" << QString();
    QTest::newRow("none") << std::exception_ptr() << "unknown exception" << QString();
  }

  void anExceptionIsDescribedByItsTypeAndMessage() {
    QFETCH(std::exception_ptr, error);
    QFETCH(QString, type);
    QFETCH(QString, message);
    QCOMPARE(ExceptionDescription::of(error), (ExceptionDescription{.type = type, .message = message}));
  }
};

QTEST_APPLESS_MAIN(CrashEventFilterTest)
#include "crash_event_filter_test.moc"
