/*
 * Checks how errorTexts() turns an ErrorModel into a title and an optional second line. Each row
 * pairs an error with the expected texts, and one test method compares them. Expected and actual
 * texts both come from a default L10n, so the rows do not depend on the wording.
 */
#include "ui/kit/feedback/error_texts.h"

#include <QTest>

// Makes the type known to the meta-type system through which addColumn and QFETCH pass their
// values.
Q_DECLARE_METATYPE(ErrorTexts)

class ErrorTextsTest : public QObject {
  Q_OBJECT
private Q_SLOTS:
  void textsByKind_data() {
    const L10n en;
    QTest::addColumn<ErrorModel>("error");
    QTest::addColumn<ErrorTexts>("texts");
    const ErrorModel detailed{"Server title", QStringLiteral("Details"), ErrorType::failedToPrint,
                              std::nullopt};
    // The type decides the title, so "Server title" is dropped, while the detail is kept below it.
    QTest::newRow("detail as second line")
        << detailed << ErrorTexts{en.failedToPrint(), QStringLiteral("Details")};
    QTest::newRow("fixed second line") << ErrorModel::local(ErrorType::noInternet)
                                       << ErrorTexts{en.noInternetTitle(), en.noInternetSubtitle()};
    QTest::newRow("a scan") << ErrorModel::local(ErrorType::scanUnpaid)
                            << ErrorTexts{en.qrCodeScanErrorTitle(), en.unpaidScanErrorMessage()};
    QTest::newRow("no type keeps the server's title")
        << ErrorModel{"Server title", std::nullopt, std::nullopt, std::nullopt}
        << ErrorTexts{"Server title", std::nullopt};
    // Two spaces count as blank, so the general title steps in; the detail is still shown.
    QTest::newRow("a blank title falls back")
        << ErrorModel{"  ", QStringLiteral("d"), ErrorType::reauthenticateRequiredError, std::nullopt}
        << ErrorTexts{en.generalErrorTitle(), QStringLiteral("d")};
    QTest::newRow("general error") << ErrorModel::local(ErrorType::generalError)
                                   << ErrorTexts{en.generalErrorTitle(), std::nullopt};
  }

  void textsByKind() {
    QFETCH(ErrorModel, error);
    QFETCH(ErrorTexts, texts);
    QCOMPARE(errorTexts(error, L10n()), texts);
  }
};

QTEST_APPLESS_MAIN(ErrorTextsTest)
#include "error_texts_test.moc"
