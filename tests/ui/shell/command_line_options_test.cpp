/*
 * Runs parseCommandLine on argument lists and checks the kiosk flag, the optional region and the
 * refusals by exception. Both tests put "kiosk" in front of a row's arguments as the program name,
 * so a row lists just what follows it.
 */
#include "ui/shell/command_line_options.h"

#include <QTest>

class CommandLineOptionsTest : public QObject {
  Q_OBJECT
private Q_SLOTS:
  void parsesRegionAndKiosk_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("kiosk");
    QTest::addColumn<QString>("region");

    QTest::newRow("nothing given: kiosk, region kept") << QStringList{} << true << QString();
    QTest::newRow("kiosk 0: normal window") << QStringList{"--kiosk=0"} << false << QString();
    QTest::newRow("kiosk 1") << QStringList{"--kiosk", "1"} << true << QString();
    QTest::newRow("only exactly 1 is kiosk") << QStringList{"--kiosk=true"} << false << QString();
    QTest::newRow("region as given") << QStringList{"--region=Host.Example:8443"} << true
                                     << QStringLiteral("Host.Example:8443");
  }

  void parsesRegionAndKiosk() {
    QFETCH(QStringList, arguments);
    QFETCH(bool, kiosk);
    QFETCH(QString, region);

    const auto options = parseCommandLine(QStringList{"kiosk"} + arguments);
    QCOMPARE(options.kiosk, kiosk);
    QCOMPARE(options.region.value_or(QString()), region);
    // An empty expected region stands for no region at all. The comparison above turns an absent
    // value into an empty string, so this one tells the two apart: for --kiosk=0 the region is
    // empty and has_value() must be false.
    QCOMPARE(options.region.has_value(), !region.isEmpty());
  }

  void unknownOrIncompleteOptionsAreRefused_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("unknown option") << QStringList{"--fullscreen"};
    QTest::newRow("region without value") << QStringList{"--region"};
  }

  void unknownOrIncompleteOptionsAreRefused() {
    QFETCH(QStringList, arguments);
    QVERIFY_THROWS_EXCEPTION(CommandLineError, parseCommandLine(QStringList{"kiosk"} + arguments));
  }
};

QTEST_APPLESS_MAIN(CommandLineOptionsTest)
#include "command_line_options_test.moc"
