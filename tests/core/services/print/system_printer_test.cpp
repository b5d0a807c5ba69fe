/*
 * Checks which printer choosePrinter picks from a list, row by row from a table. The default
 * printer wins if it takes jobs, otherwise the first one in the list that does, and with none
 * available the result is empty.
 */
#include "core/services/print/system_printer.h"

#include <QTest>

using namespace Qt::StringLiterals;

// Declares the types to Qt's meta-type system, which carries them through the columns of the test
// table.
Q_DECLARE_METATYPE(QList<SystemPrinter>)
Q_DECLARE_METATYPE(std::optional<QString>)

namespace {
SystemPrinter printer(const QString& name, bool isDefault, bool isAvailable) {
  return SystemPrinter{name, name, isDefault, isAvailable};
}
} // namespace

class SystemPrinterTest : public QObject {
  Q_OBJECT
private Q_SLOTS:
  void theDefaultPrinterComesFirstWhenItTakesJobs_data() {
    QTest::addColumn<QList<SystemPrinter>>("printers");
    QTest::addColumn<std::optional<QString>>("chosen");
    QTest::newRow("none") << QList<SystemPrinter>{} << std::optional<QString>();
    QTest::newRow("the default") << QList{printer(u"a"_s, false, true), printer(u"b"_s, true, true)}
                                 << std::optional(u"b"_s);
    // The default, b, takes no jobs and neither does a, so the choice falls to c although it is
    // last.
    QTest::newRow("the default rejects jobs")
        << QList{printer(u"a"_s, false, false), printer(u"b"_s, true, false), printer(u"c"_s, false, true)}
        << std::optional(u"c"_s);
    QTest::newRow("no default") << QList{printer(u"a"_s, false, true), printer(u"b"_s, false, true)}
                                << std::optional(u"a"_s);
    QTest::newRow("none takes jobs") << QList{printer(u"a"_s, true, false)} << std::optional<QString>();
  }

  void theDefaultPrinterComesFirstWhenItTakesJobs() {
    QFETCH(QList<SystemPrinter>, printers);
    QFETCH(std::optional<QString>, chosen);
    const std::optional<SystemPrinter> found = choosePrinter(printers);
    // Only names are compared, with an empty optional standing for no printer.
    QCOMPARE(found ? std::optional(found->name) : std::nullopt, chosen);
  }
};

QTEST_GUILESS_MAIN(SystemPrinterTest)
#include "system_printer_test.moc"
