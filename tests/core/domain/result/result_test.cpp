#include "core/domain/availability/availability_period.h"
#include "core/domain/result/result.h"
#include "core/domain/service_configuration/service_interval.h"

#include <QTest>

class ResultTest : public QObject {
  Q_OBJECT
private Q_SLOTS:
  void textFormNamesBothTypesAndBothSides_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    const ErrorModel general = ErrorModel::local(ErrorType::generalError);
    const QString generalText =
        QStringLiteral("[ErrorModel(title: , detail: null, type: ErrorType.generalError, scanMeta: null)]");
    QTest::newRow("a value") << Result<QString>::success(QStringLiteral("abc")).toString()
                             << "Result<QString, QList<ErrorModel>>.__(data: abc, error: null)";
    QTest::newRow("errors") << Result<std::monostate>::failure(general).toString()
                            << "Result<std::monostate, QList<ErrorModel>>.__(data: null, error: " +
                                   generalText + ")";
    QTest::newRow("done without a value")
        << Result<std::monostate>::success({}).toString()
        << "Result<std::monostate, QList<ErrorModel>>.__(data: (), error: null)";
    QTest::newRow("neither")
        << Result<QList<ServiceInterval>>::none().toString()
        << "Result<QList<ServiceInterval>, QList<ErrorModel>>.__(data: null, error: null)";
    QTest::newRow("a map of lists")
        << Result<QMap<QString, QList<AvailabilityPeriod>>>::success({{QStringLiteral("12"), {}}}).toString()
        << "Result<QMap<QString, QList<AvailabilityPeriod>>, QList<ErrorModel>>.__(data: {12: []}, error: "
           "null)";
  }

  void textFormNamesBothTypesAndBothSides() {
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(text, expected);
  }
};

QTEST_APPLESS_MAIN(ResultTest)
#include "result_test.moc"
