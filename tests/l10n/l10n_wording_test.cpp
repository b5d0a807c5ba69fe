#include "l10n/l10n.h"
#include "support/l10n_operation_calls.h"

#include <QTest>

#include <utility>

namespace {

L10n textsOf(const QString& locale) {
  const QStringList parts = locale.split(u'_');
  return lookupL10n(Locale(parts.value(0), parts.value(1)));
}

// Every text of a locale, the operations joined with arguments that hold none of the characters looked at.
QStringList everyText(const L10n& l10n) {
  QStringList texts;
  for (std::size_t index = 0; index < kL10nTextKeyCount; ++index)
    texts << l10n.text(static_cast<L10nTextKey>(index));
  for (const L10nOperationCall& operation : l10nOperationCalls())
    texts << operation.call(l10n);
  return texts;
}

// A text by its key's name; an operation is given its placeholder as argument, so that it reads as
// its pattern.
QString textNamed(const L10n& l10n, QStringView name) {
  for (std::size_t index = 0; index < kL10nTextKeyCount; ++index) {
    const auto key = static_cast<L10nTextKey>(index);
    if (l10nKeyName(key) == name)
      return l10n.text(key);
  }
  using Operation = QString (L10n::*)(const QString&) const;
  const std::pair<L10nOperationKey, Operation> operations[] = {
      {L10nOperationKey::selectResourceCategory, &L10n::selectResourceCategory},
      {L10nOperationKey::availableFromTime, &L10n::availableFromTime},
      {L10nOperationKey::availableFromTomorrowTime, &L10n::availableFromTomorrowTime},
  };
  for (const auto& [key, operation] : operations) {
    if (l10nKeyName(key) == name)
      return (l10n.*operation)(u'{' + l10nArgumentNames(key).front().toString() + u'}');
  }
  return u"<no text or one-argument operation named "_qs + name.toString() + u'>';
}

} // namespace

class L10nWordingTest : public QObject {
  Q_OBJECT
private Q_SLOTS:
  void textsReadAsWorded_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("text");
    const char* rows[][3] = {
        {"cs", "checkIn", "Check-in"},
        {"cs", "yourTickerNumber", "ČÍSLO LÍSTKU"},
        {"cs", "proceed", "Dále"},
        {"de", "selectResourceCategory", "Wähle: {category}"},
        {"de", "signAndAgree", "Unterschreiben & zustimmen"},
        {"de_DE", "checkIn", "Einchecken"},
        {"de_DE", "appName", "torvi Check-in"},
        {"de_DE", "sendCopyByEmail", "Kopie per E-Mail erhalten"},
        {"hu", "from", "Kezdés"},
        {"hu", "to", "Befejezés"},
        {"hu", "viewAll", "Összes"},
        {"hu", "availableFromTime", "{time} órától elérhető"},
        {"tr", "availableFromTime", "{time} saatinden itibaren kullanılabilir"},
        {"tr", "host", "Görüşülecek kişi"},
        {"it", "hello", "👋 Salve"},
        {"it", "checkIn", "Check-in"},
        {"it", "checkOut", "Check-out"},
        {"pt", "checkIn", "Check-in"},
        {"pt", "checkOut", "Check-out"},
        {"ro", "checkIn", "Check-in"},
        {"ro", "checkOut", "Check-out"},
        {"ro", "refresh", "Actualizați"},
        {"nl", "open", "Open"},
        {"nl", "host", "Contactpersoon"},
        {"no", "appName", "torvi Check-in"},
        {"ru", "deFormal", "Немецкий (на «вы»)"},
        {"uk", "deFormal", "Німецька (на «ви»)"},
        {"uk", "host", "Контактна особа"},
        {"pl", "withAppointment", "Z umówioną wizytą"},
        {"pl", "availableFromTomorrowTime", "Dostępne jutro od {time}"},
    };
    for (const auto& [locale, key, text] : rows) {
      QTest::addRow("%s %s", locale, key)
          << QString::fromUtf8(locale) << QString::fromUtf8(key) << QString::fromUtf8(text);
    }
  }

  void textsReadAsWorded() {
    QFETCH(QString, locale);
    QFETCH(QString, key);
    QFETCH(QString, text);
    QCOMPARE(textNamed(textsOf(locale), key), text);
  }

  // French sets a narrow no-break space before these marks, so they never wrap to a line of their own.
  void frenchMarksFollowANarrowNoBreakSpace() {
    int marks = 0;
    for (const QString& text : everyText(textsOf(u"fr"_qs))) {
      for (qsizetype at = 0; at < text.size(); ++at) {
        if (!QStringView(u"?!:;").contains(text[at]))
          continue;
        ++marks;
        QVERIFY2(at > 0 && text[at - 1] == QChar(0x202F), qPrintable(text));
      }
    }
    QVERIFY(marks > 0);
  }

  // Each language names the visitor's arrival one way, and the product keeps its English name.
  void oneWordForCheckIn_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QStringList>("avoided");
    QTest::addColumn<bool>("caseSensitive");
    QTest::newRow("cs") << "cs" << QStringList{u"odbav"_qs, u"přihlás"_qs, u"příchod"_qs} << false;
    QTest::newRow("de_DE") << "de_DE" << QStringList{u"Check-In"_qs} << true;
    QTest::newRow("no") << "no" << QStringList{u"torvi innsjekking"_qs, u"torvi-innsjekking"_qs} << false;
  }

  void oneWordForCheckIn() {
    QFETCH(QString, locale);
    QFETCH(QStringList, avoided);
    QFETCH(bool, caseSensitive);
    for (const QString& text : everyText(textsOf(locale))) {
      for (const QString& word : avoided)
        QVERIFY2(!text.contains(word, caseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive),
                 qPrintable(text));
    }
  }
};

QTEST_APPLESS_MAIN(L10nWordingTest)
#include "l10n_wording_test.moc"
