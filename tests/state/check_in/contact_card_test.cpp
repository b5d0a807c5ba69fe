/*
 * Covers the text side of check-in, before any request is made. Contact cards are parsed into
 * names, addresses and phone numbers, or rejected as a whole. Scanned texts are reduced to the
 * code they carry, sorted by kind and checked for whether they may be sent.
 */
#include "state/check_in/check_in_code.h"
#include "state/check_in/contact_card.h"

#include <QTest>

using namespace Qt::StringLiterals;

Q_DECLARE_METATYPE(std::optional<ContactCard>)
Q_DECLARE_METATYPE(CheckInCodeType)

class ContactCardTest : public QObject {
  Q_OBJECT
private Q_SLOTS:
  void readsTheCard_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<std::optional<ContactCard>>("card");
    // The empty fields after the second semicolon are kept, so the N line gives five entries.
    QTest::addRow("plain") << u"BEGIN:VCARD\r\nVERSION:4.0\r\nN:Lovelace;Ada;;;\r\nFN:Ada Lovelace\r\n"
                              u"EMAIL:ada@example.com\r\nTEL;TYPE=cell:+44 20 1234\r\nEND:VCARD\r\n"_s
                           << std::optional(ContactCard{QStringList{u"Lovelace"_s, u"Ada"_s, {}, {}, {}},
                                                        u"Ada Lovelace"_s,
                                                        {u"ada@example.com"_s},
                                                        {u"+44 20 1234"_s}});
    // A line break followed by a blank or a tab is a fold and disappears with it: "m@" and
    // "example.com" become one address. The escaped "\n" turns into a real line break, and the
    // empty item1 address is dropped. This N line has two fields and stays at two.
    QTest::addRow("folded, escaped, grouped, lower case")
        << u"begin:vcard\nn:O'Brien\\, Jr.;Mary \n Ann\nfn:Mary\\nAnn\nitem1.email;type=work:\nitem2.EMAIL:m@\n\texample.com\nend:vcard"_s
        << std::optional(ContactCard{
               QStringList{u"O'Brien, Jr."_s, u"Mary Ann"_s}, u"Mary\nAnn"_s, {u"m@example.com"_s}, {}});
    // A missing name is an absent value, not an empty list or an empty text.
    QTest::addRow("without name") << u"BEGIN:VCARD\r\nEMAIL:a@b.c\r\nEND:VCARD"_s
                                  << std::optional(ContactCard{std::nullopt, std::nullopt, {u"a@b.c"_s}, {}});
    // Without the end line the card may have been cut off, here in the middle of the address, so
    // there is no result at all.
    QTest::addRow("truncated") << u"BEGIN:VCARD\r\nN:Lovelace;Ada\r\nEMAIL:ada@exa"_s
                               << std::optional<ContactCard>();
    QTest::addRow("no card") << u"N:Lovelace;Ada\r\nEND:VCARD"_s << std::optional<ContactCard>();
    QTest::addRow("empty") << QString() << std::optional<ContactCard>();
  }

  void readsTheCard() {
    QFETCH(QString, text);
    QFETCH(std::optional<ContactCard>, card);
    QCOMPARE(ContactCard::parse(text), card);
  }

  // The structured name lists the family name first.
  void namesTheGivenNameSecond() {
    const auto card = ContactCard::parse(u"BEGIN:VCARD\nN:Lovelace;Ada;Augusta\nEND:VCARD"_s);
    QVERIFY(card);
    QCOMPARE(card->givenName(), u"Ada"_s);
    QCOMPARE(card->familyName(), u"Lovelace"_s);
    // With the family name alone there is no second field, and the given name is absent.
    QCOMPARE(ContactCard::parse(u"BEGIN:VCARD\nN:Lovelace\nEND:VCARD"_s)->givenName(), std::nullopt);
  }

  void classifiesAndReducesCodes_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("code");
    QTest::addColumn<CheckInCodeType>("type");
    QTest::addRow("ticket") << u"!TIX123"_s << u"!TIX123"_s << CheckInCodeType::scan;
    QTest::addRow("ticket link") << u"https://x.example/b?pass=!TIX123"_s << u"!TIX123"_s
                                 << CheckInCodeType::scan;
    // Percent codes are decoded: "%21" gives "!" and "%2B" gives "+". The other parameter is
    // ignored.
    QTest::addRow("encoded link") << u"https://x.example/b?a=1&pass=%21TIX%2B1"_s << u"!TIX+1"_s
                                  << CheckInCodeType::scan;
    QTest::addRow("relative reference") << u"?pass=CUS!9"_s << u"CUS!9"_s << CheckInCodeType::customer;
    // A link without the parameter stays whole and falls into the general kind.
    QTest::addRow("link without pass")
        << u"https://x.example/b?id=4"_s << u"https://x.example/b?id=4"_s << CheckInCodeType::model;
    QTest::addRow("case matters") << u"!tix123"_s << u"!tix123"_s << CheckInCodeType::model;
    QTest::addRow("card") << u"BEGIN:VCARD\r\nEND:VCARD"_s << u"BEGIN:VCARD\r\nEND:VCARD"_s
                          << CheckInCodeType::vcard;
  }

  void classifiesAndReducesCodes() {
    QFETCH(QString, text);
    QFETCH(QString, code);
    QFETCH(CheckInCodeType, type);
    QCOMPARE(CheckInCode::reduced(text), code);
    // Classification works on the reduced code, so a link is judged by what it carries.
    QCOMPARE(CheckInCode::classify(code), type);
  }

  void sendsOnlyBoundedPrintableCodes() {
    QVERIFY(CheckInCode::isSendable(u"!TIX123"_s));
    // Line breaks and tabs belong to a card and are accepted there. The same line break inside a
    // ticket is refused below.
    QVERIFY(CheckInCode::isSendable(u"BEGIN:VCARD\r\n\tEND:VCARD"_s));
    QVERIFY(!CheckInCode::isSendable(u"!TIX\r\n123"_s));
    // A zero-width space cannot be seen in the code, yet it makes it unsendable.
    QVERIFY(!CheckInCode::isSendable(u"!TIX\u200b123"_s));
    QVERIFY(!CheckInCode::isSendable(QString()));
    // The limit itself is still allowed, and one character more is not.
    QVERIFY(CheckInCode::isSendable(QString(CheckInCode::kMaxLength, u'7')));
    QVERIFY(!CheckInCode::isSendable(QString(CheckInCode::kMaxLength + 1, u'7')));
  }
};

QTEST_APPLESS_MAIN(ContactCardTest)
#include "contact_card_test.moc"
