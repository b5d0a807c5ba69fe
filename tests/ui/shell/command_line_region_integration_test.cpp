/*
 * Checks how a --region value becomes a stored region and when storing it drops the pairing.
 * regionForCommandLine turns the text into a region by the cloud domains of the environment, or
 * throws; storeCommandLineRegion then writes it to the secure storage. The storage tests first
 * fill the store through pairWith, then store a region and read back what is left.
 */
#include "ui/shell/command_line_options.h"
#include "ui/shell/command_line_region.h"

#include "support/run_task.h"
#include "support/test_services.h"

#include <QTest>

// Registers the type with Qt's meta-type system so that QTest can hold it in a data column; the
// macro has to stand outside the namespace below.
Q_DECLARE_METATYPE(DataHostRegionWrapper)

namespace {
const QString kEnv = QStringLiteral("WEB_AUTHORITY_EU_CLOUD=eu.example.test\n"
                                    "WEB_AUTHORITY_EU_PLUS_CLOUD=plus.example.test\n");
const PairingData kPairing{QStringLiteral("panel-1"), QStringLiteral("secret-1")};
} // namespace

// Against the real secure storage: what a --region value stores, and what it forgets.
class CommandLineRegionIntegrationTest : public QObject {
  Q_OBJECT
  TestServices services_{kEnv};
  // Built from services_, so it has to stay declared after it: members are initialized in the
  // order of their declaration.
  UserDataService storage_ = services_.storage();

  // A failed QVERIFY in here leaves just this helper; the calling test runs on, though it is
  // already marked as failed.
  void pairWith(const DataHostRegionWrapper& region) {
    QVERIFY(!runTask(storage_.setDataHostRegion(region)).isFailure());
    QVERIFY(!runTask(storage_.setPairingData(kPairing)).isFailure());
    QVERIFY(!runTask(storage_.setToken(QStringLiteral("token-1"))).isFailure());
  }

private Q_SLOTS:
  // Runs before each test and each data row, so no pairing or region of an earlier row is left in
  // the store they share.
  void init() { QVERIFY(!runTask(storage_.deleteAll()).isFailure()); }

  void valuesNameTheirRegion_data() {
    QTest::addColumn<QString>("value");
    QTest::addColumn<DataHostRegionWrapper>("region");
    QTest::newRow("first cloud domain")
        << "eu.example.test" << DataHostRegionWrapper{DataHostRegion::euCloud, {}};
    QTest::newRow("second cloud domain")
        << "plus.example.test" << DataHostRegionWrapper{DataHostRegion::euPlusCloud, {}};
    QTest::newRow("another host") << "kiosk.test:8443"
                                  << DataHostRegionWrapper{DataHostRegion::custom,
                                                           QStringLiteral("kiosk.test:8443")};
    QTest::newRow("another case is a custom host")
        << "EU.example.test"
        << DataHostRegionWrapper{DataHostRegion::custom, QStringLiteral("EU.example.test")};
  }

  void valuesNameTheirRegion() {
    QFETCH(QString, value);
    QFETCH(DataHostRegionWrapper, region);
    QCOMPARE(regionForCommandLine(value, services_.environment()), region);
  }

  void whatIsNoBareHostIsRefused_data() {
    QTest::addColumn<QString>("value");
    QTest::newRow("scheme") << "https://kiosk.test";
    QTest::newRow("path") << "kiosk.test/api";
    // A regular expression's $ also matches before a final line break, so this row catches a check
    // anchored that way.
    QTest::newRow("line break") << "kiosk.test\n";
    QTest::newRow("port 0") << "kiosk.test:0";
    QTest::newRow("empty") << "";
  }

  void whatIsNoBareHostIsRefused() {
    QFETCH(QString, value);
    QVERIFY_THROWS_EXCEPTION(CommandLineError, regionForCommandLine(value, services_.environment()));
  }

  void noValueKeepsEverything() {
    pairWith({DataHostRegion::custom, QStringLiteral("kiosk.test")});
    // std::nullopt stands for a command line without --region, so a plain restart must keep the
    // terminal paired.
    QVERIFY(!runTask(storeCommandLineRegion(storage_, std::nullopt)).isFailure());
    QCOMPARE(runTask(storage_.getPairingData()), std::optional(kPairing));
    QCOMPARE(runTask(storage_.getDataHostRegion()).customUrl, std::optional<QString>("kiosk.test"));
  }

  void theSameServerKeepsPairingAndToken() {
    pairWith({DataHostRegion::euCloud, std::nullopt});
    QVERIFY(!runTask(storeCommandLineRegion(storage_,
                                            DataHostRegionWrapper{DataHostRegion::euCloud, std::nullopt}))
                 .isFailure());
    QCOMPARE(runTask(storage_.getPairingData()), std::optional(kPairing));
    QCOMPARE(runTask(storage_.getToken()), std::optional<QString>("token-1"));
  }

  void anotherServerForgetsPairingAndToken_data() {
    QTest::addColumn<DataHostRegionWrapper>("stored");
    QTest::addColumn<QString>("value");
    QTest::newRow("cloud to custom") << DataHostRegionWrapper{DataHostRegion::euCloud, {}} << "kiosk.test";
    // Both regions are custom, so the kind alone doesn't tell the servers apart: old.test and
    // kiosk.test have to be compared too, or the old pairing would be kept.
    QTest::newRow("custom to another custom")
        << DataHostRegionWrapper{DataHostRegion::custom, QStringLiteral("old.test")} << "kiosk.test";
    QTest::newRow("custom to cloud") << DataHostRegionWrapper{DataHostRegion::custom,
                                                              QStringLiteral("old.test")}
                                     << "plus.example.test";
  }

  void anotherServerForgetsPairingAndToken() {
    QFETCH(DataHostRegionWrapper, stored);
    QFETCH(QString, value);
    pairWith(stored);
    const DataHostRegionWrapper wanted = regionForCommandLine(value, services_.environment());
    QVERIFY(!runTask(storeCommandLineRegion(storage_, wanted)).isFailure());
    QCOMPARE(runTask(storage_.getPairingData()), std::nullopt);
    QCOMPARE(runTask(storage_.getToken()), std::nullopt);
    QCOMPARE(runTask(storage_.getDataHostRegion()).region, wanted.region);
  }
};

QTEST_GUILESS_MAIN(CommandLineRegionIntegrationTest)
#include "command_line_region_integration_test.moc"
