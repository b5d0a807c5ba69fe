/*
 * Region values are read from their stored text, with the EU cloud as the fallback, and paired
 * with a host that matters only for a custom region. The tests cover that parsing, what withRegion
 * does to the host, and the wrapper's equality, JSON and text forms.
 */
#include "core/domain/region/data_host_region_wrapper.h"

#include <QTest>

Q_DECLARE_METATYPE(DataHostRegion)

class DataHostRegionTest : public QObject {
  Q_OBJECT
private Q_SLOTS:
  void readsStoredValues_data() {
    QTest::addColumn<QString>("stored");
    QTest::addColumn<DataHostRegion>("expected");
    QTest::newRow("EU_CLOUD") << "EU_CLOUD" << DataHostRegion::euCloud;
    QTest::newRow("EU_PLUS_CLOUD") << "EU_PLUS_CLOUD" << DataHostRegion::euPlusCloud;
    QTest::newRow("CUSTOM") << "CUSTOM" << DataHostRegion::custom;
    // Matching is case-sensitive. The lower-case form of the plus region shows it: a lenient match
    // would give euPlusCloud, not the fallback.
    QTest::newRow("lower case") << "eu_plus_cloud" << DataHostRegion::euCloud;
    QTest::newRow("empty") << "" << DataHostRegion::euCloud;
    // A null QString, as opposed to the empty one above, falls back too.
    QTest::newRow("nothing stored") << QString() << DataHostRegion::euCloud;
  }

  void readsStoredValues() {
    QFETCH(QString, stored);
    QFETCH(DataHostRegion, expected);
    QCOMPARE(dataHostRegionFromEnvValue(stored), expected);
    // Writing the region and reading it again must return the same one, or a saved setting would
    // change on the next start.
    QCOMPARE(dataHostRegionFromEnvValue(envValue(expected)), expected);
  }

  void aRegionChangeKeepsTheHostOnlyForCustom() {
    const DataHostRegionWrapper cloud{DataHostRegion::euCloud, QStringLiteral("kiosk.test")};
    // Even when the region stays the same, a cloud region drops the host it was carrying.
    QCOMPARE(cloud.withRegion(DataHostRegion::euCloud),
             (DataHostRegionWrapper{DataHostRegion::euCloud, std::nullopt}));
    const DataHostRegionWrapper custom{DataHostRegion::custom, QStringLiteral("kiosk.test")};
    QCOMPARE(custom.withRegion(DataHostRegion::custom), custom);
    QCOMPARE(custom.withRegion(DataHostRegion::euPlusCloud).customUrl, std::nullopt);
  }

  void equalityAndJson() {
    const DataHostRegionWrapper custom{DataHostRegion::custom, QStringLiteral("kiosk.test")};
    QCOMPARE(custom, (DataHostRegionWrapper{DataHostRegion::custom, QStringLiteral("kiosk.test")}));
    QVERIFY(custom != (DataHostRegionWrapper{DataHostRegion::custom, std::nullopt}));
    // JSON uses the lower-case "custom", unlike the stored value "CUSTOM" read above.
    QCOMPARE(custom.toJson(), (QJsonObject{{"region", "custom"}, {"customUrl", "kiosk.test"}}));
    QCOMPARE(custom.toString(),
             QStringLiteral("DataHostRegionWrapper(region: DataHostRegion.custom, customUrl: kiosk.test)"));
  }
};

QTEST_APPLESS_MAIN(DataHostRegionTest)
#include "data_host_region_test.moc"
