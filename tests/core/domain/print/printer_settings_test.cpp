/*
 * The saved printer choice is read from and written to JSON, and printers are matched with isSame,
 * which is looser than equality in one way and stricter in another. Small builders supply a valid
 * printer or stored choice, so a test states only the part it varies. Refusals are checked by
 * their full message where the wording lists the supported values, and by exception type
 * elsewhere.
 */
#include "core/domain/json/decode_error.h"
#include "core/domain/print/saved_printer_device_model_info.h"

#include <QJsonDocument>
#include <QTest>

namespace {
// The connection defaults to usb, so a row names it only when the connection is what differs. The
// two optional fields before the address stay empty.
PrinterDeviceModel printer(const QString& name, std::optional<QString> address,
                           PrinterConnectionType type = PrinterConnectionType::usb) {
  return PrinterDeviceModel{type,         PrinterSourceType::others, name, std::nullopt,
                            std::nullopt, std::move(address)};
}

// The base holds just the printer, which is enough to decode; the given key is added on top, or
// replaces the printer if it has that name.
QJsonObject storedChoice(const QString& key, const QJsonValue& value) {
  QJsonObject json{{"printer", QJsonObject{{"type", "usb"}, {"source", "others"}, {"name", "KioskPDF"}}}};
  json.insert(key, value);
  return json;
}

QString failureMessage(const QJsonObject& json) {
  try {
    SavedPrinterDeviceModelInfo::fromJson(json);
  } catch (const DecodeError& e) {
    return e.message();
  }
  // Reached only when nothing was thrown. The word matches none of the expected messages, so an
  // accepted choice fails the comparison.
  return QStringLiteral("decoded");
}
} // namespace

class PrinterSettingsTest : public QObject {
  Q_OBJECT
private Q_SLOTS:
  void samePrinterMeansSameAddress_data() {
    QTest::addColumn<PrinterDeviceModel>("a");
    QTest::addColumn<PrinterDeviceModel>("b");
    QTest::addColumn<bool>("same");
    const QString url = QStringLiteral("ipp://localhost/printers/KioskPDF");
    // Names play no part in isSame: the same address over the same connection is the same printer.
    QTest::newRow("names differ") << printer("A", url) << printer("B", url) << true;
    // Without an address there is nothing to identify the printer by, so even two equal models are
    // not the same one. An empty address counts as none.
    QTest::newRow("equal, no address") << printer("A", std::nullopt) << printer("A", std::nullopt) << false;
    QTest::newRow("equal, empty address") << printer("A", "") << printer("A", "") << false;
    QTest::newRow("other connection")
        << printer("A", url) << printer("A", url, PrinterConnectionType::network) << false;
    QTest::newRow("other address") << printer("A", url) << printer("A", url + "2") << false;
  }

  void samePrinterMeansSameAddress() {
    QFETCH(PrinterDeviceModel, a);
    QFETCH(PrinterDeviceModel, b);
    QFETCH(bool, same);
    QCOMPARE(a.isSame(b), same);
  }

  void readsTheStoredChoice() {
    // An explicit null reads as no value, which matters because toJson writes null for unset
    // choices.
    QCOMPARE(SavedPrinterDeviceModelInfo::fromJson(storedChoice("brotherInfo", QJsonValue::Null)).brotherInfo,
             std::nullopt);
    QCOMPARE(SavedPrinterDeviceModelInfo::fromJson(storedChoice("paperType", "label")).paperType,
             PrinterPaperType::label);
    // JSON numbers are doubles, so 259.0 has to be accepted and give the integer 259.
    QCOMPARE(
        SavedPrinterDeviceModelInfo::fromJson(storedChoice("brotherInfo", QJsonObject{{"labelId", 259.0}}))
            .brotherInfo,
        BrotherSavedInfo{259});
  }

  void refusesBrokenChoices() {
    QCOMPARE(failureMessage(storedChoice("paperType", "A4")),
             QStringLiteral("`A4` is not one of the supported values: receipt, label"));
    // A missing type has its own message, unlike the unknown paper type above, which is quoted
    // back in backticks.
    QCOMPARE(failureMessage({{"printer", QJsonObject{{"source", "others"}, {"name", "P"}}}}),
             QStringLiteral("A value must be provided. Supported values: usb, bluetooth, ble, network"));
    QCOMPARE(failureMessage({{"printer", QJsonObject{{"type", "usb"}, {"source", "epson"}, {"name", "P"}}}}),
             QStringLiteral("`epson` is not one of the supported values: brother, others"));
    // The first document lacks the printer's name and the second lacks the printer itself; both
    // are required.
    QVERIFY_THROWS_EXCEPTION(DecodeError,
                             SavedPrinterDeviceModelInfo::fromJson(
                                 {{"printer", QJsonObject{{"type", "usb"}, {"source", "others"}}}}));
    QVERIFY_THROWS_EXCEPTION(DecodeError, SavedPrinterDeviceModelInfo::fromJson({{"paperType", "label"}}));
  }

  void writesEveryKey() {
    const SavedPrinterDeviceModelInfo choice{printer("KioskPDF", "ipp://localhost/printers/KioskPDF"),
                                             std::nullopt, std::nullopt};
    const QJsonObject json = choice.toJson();
    // QJsonObject keeps its keys sorted, so the expected lists are alphabetical. Unset values are
    // written as null, not left out.
    QCOMPARE(json.keys(), QStringList({"brotherInfo", "paperType", "printer"}));
    QCOMPARE(json.value("paperType"), QJsonValue(QJsonValue::Null));
    QCOMPARE(json.value("brotherInfo"), QJsonValue(QJsonValue::Null));
    QCOMPARE(json.value("printer").toObject().keys(),
             QStringList({"address", "name", "productId", "source", "type", "vendorId"}));
    // Passing through the JSON text also proves that the nulls survive real serialization.
    const auto text = QJsonDocument(json).toJson();
    QCOMPARE(SavedPrinterDeviceModelInfo::fromJson(QJsonDocument::fromJson(text).object()), choice);
  }
};

QTEST_APPLESS_MAIN(PrinterSettingsTest)
#include "printer_settings_test.moc"
