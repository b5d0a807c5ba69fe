#include "phone_number_mask_parser/phone_number_mask_countries.h"
#include "phone_number_mask_parser/phone_number_mask_parser.h"

#include <QSet>
#include <QTest>

class PhoneNumberMaskParserTest : public QObject {
  Q_OBJECT
private Q_SLOTS:
  void masksByTheCountryOfThePrefix_data() {
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("masked");
    QTest::addColumn<QString>("country");

    QTest::newRow("US") << "+1 (415) 555-0123"
                        << "+1 (415) 555 0123"
                        << "US";
    QTest::newRow("area code decides") << "1 670 555 1234"
                                       << "+1 (670) 555 1234"
                                       << "MP";
    QTest::newRow("four-digit code") << "1767 555 1234"
                                     << "+1767 555 1234"
                                     << "DM";
    QTest::newRow("DE") << "49 30 123456"
                        << "+49 30 123456"
                        << "DE";
    QTest::newRow("national 8 becomes 7") << "8 916 123 45 67"
                                          << "+7 (916) 123-45-67"
                                          << "RU";
    QTest::newRow("KZ by its range") << "+7 701 123 4567"
                                     << "+7 (701) 123 4567"
                                     << "KZ";
    QTest::newRow("mask without plus drops the rest") << "250 788 123 456"
                                                      << "250 788 123"
                                                      << "RW";
    QTest::newRow("GG never, longer than four digits") << "44 1534 123456"
                                                       << "+44 1534 123456"
                                                       << "GB";
    QTest::newRow("no trailing literal") << "+49 3"
                                         << "+49 3"
                                         << "DE";
    QTest::newRow("letters and signs ignored") << "tel: +33-1-23-45-67-89"
                                               << "+33 1 23 45 67 89"
                                               << "FR";
    QTest::newRow("unknown prefix takes the default mask") << "999 123"
                                                           << "+999 123"
                                                           << "";
    QTest::newRow("7 without a known range") << "7 123 456"
                                             << "+712 345 6"
                                             << "";
    QTest::newRow("no digits") << "abc"
                               << ""
                               << "";
    QTest::newRow("empty") << ""
                           << ""
                           << "";
  }

  void masksByTheCountryOfThePrefix() {
    QFETCH(QString, input);
    QFETCH(QString, masked);
    QFETCH(QString, country);
    const auto result = PhoneNumberMaskParser().apply(input);
    QCOMPARE(result.maskedText, masked);
    QCOMPARE(result.country ? result.country->isoCode : QString(), country);
  }

  void aCountryMaskReplacesTheRowsOwn() {
    const PhoneNumberMaskParser parser(QStringLiteral("+### ### #### ####"),
                                       {{QStringLiteral("DE"), QStringLiteral("+## (###) ###-###")}});
    QCOMPARE(parser.apply(QStringLiteral("4930123456")).maskedText, QStringLiteral("+49 (301) 234-56"));
    QCOMPARE(parser.apply(QStringLiteral("4412345")).maskedText, QStringLiteral("+44 1234 5"));
  }

  void theTableHasEveryRowOnce() {
    const auto& rows = phoneNumberMaskCountries();
    QCOMPARE(rows.size(), 232);
    QSet<QString> codes;
    for (const auto& row : rows) {
      codes.insert(row.isoCode);
      QVERIFY2(row.phoneCode.startsWith(u'+'), qPrintable(row.isoCode));
      QVERIFY2(!row.name.isEmpty() && row.mask.contains(u'#'), qPrintable(row.isoCode));
    }
    QCOMPARE(codes.size(), 232);
    QCOMPARE(rows.first().name, QStringLiteral("United States of America"));
    QVERIFY(codes.contains(QStringLiteral("GP, BL, MF")));
  }

  void everyRowWithoutOwnPrefixesIsFoundByItsPhoneCode() {
    const QSet<QString> ownPrefixes{"US", "MP", "AS", "AI", "AG", "VG", "BS", "BB", "TT",
                                    "BM", "CA", "KY", "VC", "LC", "GD", "GU", "KN", "JM",
                                    "VI", "MS", "TC", "RU", "KZ", "GG", "CX", "YT", "RE"};
    for (const auto& row : phoneNumberMaskCountries()) {
      if (ownPrefixes.contains(row.isoCode)) {
        continue;
      }
      const auto* found = phoneNumberMaskCountryForPrefix(row.phoneCode.mid(1));
      QVERIFY2(found != nullptr && *found == row, qPrintable(row.isoCode));
    }
    QVERIFY(phoneNumberMaskCountryForPrefix(u"7") == nullptr);
    QCOMPARE(phoneNumberMaskCountryForPrefix(u"441534")->isoCode, QStringLiteral("GG"));
  }
};

QTEST_APPLESS_MAIN(PhoneNumberMaskParserTest)
#include "phone_number_mask_parser_test.moc"
