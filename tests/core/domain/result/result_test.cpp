/*
 * Results holding a value, a list of errors or neither are compared and printed for several value
 * types. Rows of one table need the same column types, so the data functions reduce each Result<T>
 * to plain text or to a list of three integers before storing it. The central rule is that an
 * empty value, an empty error list and nothing at all are three different states, in equality and
 * in hash alike.
 */
#include "core/domain/availability/availability_period.h"
#include "core/domain/display_panel/display_panel.h"
#include "core/domain/result/result.h"
#include "core/domain/service_configuration/service_interval.h"

#include "support/json_fixture.h"

#include <QSet>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {
using AvailabilityByService = QMap<QString, QList<AvailabilityPeriod>>;

// Whether two results are equal, whether they hash alike and how many of them a set keeps.
template <typename T> QList<int> comparison(const Result<T>& a, const Result<T>& b) {
  return {a == b, qHash(a, 7) == qHash(b, 7), int(QSet<Result<T>>{a, b}.size())};
}

// Built in the same order as comparison. It asks unequal results to have unequal hashes under that
// seed, which is stricter than hashing requires but exposes a part left out of qHash.
QList<int> expectedFor(bool equal) {
  return {equal, equal, equal ? 1 : 2};
}

// Each call loads and decodes afresh, so two panels are equal by content and not because they are
// one object.
DisplayPanel decodedPanel() {
  return DisplayPanel::fromJson(
      loadJsonFixture(QStringLiteral("core/domain/display_panel/fixtures/panel.json")));
}
} // namespace

class ResultTest : public QObject {
  Q_OBJECT
private Q_SLOTS:
  void textFormNamesBothTypesAndBothSides_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    // A single error passed to failure is stored as a list of one, hence the square brackets in
    // the expected text.
    const ErrorModel general = ErrorModel::local(ErrorType::generalError);
    const QString generalText =
        QStringLiteral("[ErrorModel(title: , detail: null, type: ErrorType.generalError, scanMeta: null)]");
    QTest::newRow("a value") << Result<QString>::success(QStringLiteral("abc")).toString()
                             << "Result<QString, QList<ErrorModel>>.__(data: abc, error: null)";
    QTest::newRow("errors") << Result<std::monostate>::failure(general).toString()
                            << "Result<std::monostate, QList<ErrorModel>>.__(data: null, error: " +
                                   generalText + ")";
    // Success without a value prints as "()", which keeps it apart from the null of a result that
    // has no data.
    QTest::newRow("done without a value")
        << Result<std::monostate>::success({}).toString()
        << "Result<std::monostate, QList<ErrorModel>>.__(data: (), error: null)";
    QTest::newRow("neither")
        << Result<QList<ServiceInterval>>::none().toString()
        << "Result<QList<ServiceInterval>, QList<ErrorModel>>.__(data: null, error: null)";
    // An empty list inside the map still prints under its key, as {12: []}.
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

  void equalResultsHashAlike_data() {
    // The comparison itself runs while the rows are being built, where T is known; the test
    // function only checks the three numbers.
    QTest::addColumn<QList<int>>("comparison");
    QTest::addColumn<bool>("equal");
    const ErrorModel general = ErrorModel::local(ErrorType::generalError);
    const ErrorModel unavailable = ErrorModel::local(ErrorType::resourceUnavailable);
    using Text = Result<QString>;
    using Done = Result<std::monostate>;
    using Intervals = Result<QList<ServiceInterval>>;
    using Availability = Result<AvailabilityByService>;
    using Panel = Result<DisplayPanel>;
    const AvailabilityByService noneFor12{{QStringLiteral("12"), {}}};

    QTest::newRow("the same text") << comparison(Text::success(u"a"_s), Text::success(u"a"_s)) << true;
    QTest::newRow("another text") << comparison(Text::success(u"a"_s), Text::success(u"b"_s)) << false;
    // success({}) holds a default-constructed text, so it has data, whereas none() has not.
    QTest::newRow("an empty text or none") << comparison(Text::success({}), Text::none()) << false;
    QTest::newRow("done or none") << comparison(Done::success({}), Done::none()) << false;
    QTest::newRow("done twice") << comparison(Done::success({}), Done::success({})) << true;
    QTest::newRow("the same errors") << comparison(Done::failure(general), Done::failure(general)) << true;
    QTest::newRow("another error") << comparison(Done::failure(general), Done::failure(unavailable)) << false;
    // Errors are compared as a sequence: the same two in reverse order make a different result.
    QTest::newRow("errors in another order")
        << comparison(Done::failure({general, unavailable}), Done::failure({unavailable, general})) << false;
    // The list type is spelled out because failure also takes a single error; this row needs a
    // list with no elements.
    QTest::newRow("no errors or none")
        << comparison(Done::failure(QList<ErrorModel>{}), Done::none()) << false;
    QTest::newRow("an empty list or none") << comparison(Intervals::success({}), Intervals::none()) << false;
    QTest::newRow("the same map") << comparison(Availability::success(noneFor12),
                                                Availability::success(noneFor12))
                                  << true;
    // Both maps hold one empty list, so only the keys 12 and 13 can tell them apart.
    QTest::newRow("a map of another key")
        << comparison(Availability::success(noneFor12), Availability::success({{u"13"_s, {}}})) << false;
    QTest::newRow("a panel decoded twice")
        << comparison(Panel::success(decodedPanel()), Panel::success(decodedPanel())) << true;
  }

  void equalResultsHashAlike() {
    QFETCH(QList<int>, comparison);
    QFETCH(bool, equal);
    QCOMPARE(comparison, expectedFor(equal));
  }

  void theTypeTakesPartInTheHash() {
    // Neither result holds data or errors and the seed is the same, so the difference can come
    // only from the value type.
    QVERIFY(qHash(Result<QString>::none(), 7) != qHash(Result<bool>::none(), 7));
  }
};

QTEST_APPLESS_MAIN(ResultTest)
#include "result_test.moc"
