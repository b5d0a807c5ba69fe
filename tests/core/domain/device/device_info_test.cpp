/*
 * Tests the JSON decoding, encoding, copying and text forms of device details and of pairing data.
 * Device fields may be missing and then stay empty, while a present value of the wrong JSON type
 * throws; pairing data also throws when its secret is missing.
 */
#include "core/domain/device/device_info.h"
#include "core/domain/device/pairing_data.h"
#include "core/domain/json/decode_error.h"

#include <QTest>

class DeviceInfoTest : public QObject {
  Q_OBJECT
private Q_SLOTS:
  void batteryLevelTruncatesAndTheRestStaysEmpty() {
    // The fraction is cut off, not rounded: 87.9 gives 87, not 88.
    const auto info = DeviceInfo::fromJson({{"batteryLevel", 87.9}});
    QCOMPARE(info, (DeviceInfo{std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt, 87,
                               std::nullopt}));

    const QJsonObject json = info.toJson();
    // QJsonObject returns its keys sorted, hence the alphabetical list. Empty fields are written
    // as null, so their keys are present too.
    QCOMPARE(json.keys(),
             QStringList({"batteryLevel", "id", "manufacturer", "model", "name", "os", "settingsCode"}));
    QCOMPARE(json.value("batteryLevel"), QJsonValue(87));
    QCOMPARE(json.value("settingsCode"), QJsonValue(QJsonValue::Null));
  }

  void failsOnlyOnAWrongType() {
    // Numeric text is not converted to a number, nor a number to text in the next line.
    QVERIFY_THROWS_EXCEPTION(DecodeError, DeviceInfo::fromJson({{"batteryLevel", "87"}}));
    QVERIFY_THROWS_EXCEPTION(DecodeError, DeviceInfo::fromJson({{"settingsCode", 1234}}));
    QCOMPARE(DeviceInfo::fromJson({}), DeviceInfo{});
  }

  void copiesReplaceAndClear() {
    const auto info =
        DeviceInfo::fromJson({{"model", "NUC"}, {"settingsCode", "4711"}, {"batteryLevel", 50}});
    // Passing nullopt clears the code; it does not mean "keep the old one".
    QCOMPARE(info.withSettingsCode(std::nullopt).settingsCode, std::nullopt);
    QCOMPARE(info.withSettingsCode(std::nullopt).model, QStringLiteral("NUC"));
    QCOMPARE(info.withBatteryLevel(20).batteryLevel, 20);
    QCOMPARE(info.withBatteryLevel(20).settingsCode, QStringLiteral("4711"));
  }

  void textFormsHideCodesAndSecrets() {
    const QString device = DeviceInfo::fromJson({{"settingsCode", "4711"}}).toString();
    QCOMPARE(device,
             QStringLiteral("DeviceInfo(id: null, name: null, model: null, manufacturer: null, os: null, "
                            "batteryLevel: null, settingsCode: <redacted>)"));
    QCOMPARE((PairingData{"p1", "s3cr3t"}).toString(),
             QStringLiteral("PairingData(uuid: p1, secret: <redacted>)"));
  }

  void pairingReadsBackWhatItWrites() {
    const PairingData pairing{"p1", "s3cr3t"};
    // Comparing the decoded copy with the source catches key names that differ between writing and
    // reading.
    QCOMPARE(PairingData::fromJson(pairing.toJson()), pairing);
    QVERIFY_THROWS_EXCEPTION(DecodeError, PairingData::fromJson({{"uuid", "p1"}}));
    QVERIFY_THROWS_EXCEPTION(DecodeError, PairingData::fromJson({{"uuid", 7}, {"secret", "s"}}));
  }
};

QTEST_APPLESS_MAIN(DeviceInfoTest)
#include "device_info_test.moc"
