/*
 * Converts a printer record to and from JSON and text, and decides whether two records describe
 * one device.
 */
#include "core/domain/print/printer_device_model.h"

#include "core/domain/json/json_reader.h"
#include "core/domain/json/json_writer.h"
#include "core/domain/json/text_form.h"

// Looser than operator==, which also compares name, vendorId and productId. The address must be
// present and non-empty first, because two empty optionals compare equal. So a record without an
// address is not even the same as itself here, although operator== gives true.
bool PrinterDeviceModel::isSame(const PrinterDeviceModel& other) const {
  return type == other.type && source == other.source && address && !address->isEmpty() &&
         address == other.address;
}

PrinterDeviceModel PrinterDeviceModel::fromJson(const QJsonObject& json) {
  const JsonReader r(json);
  // Type and source are distinct enum types, so swapping them fails to compile; vendorId,
  // productId and address are alike and would swap unnoticed.
  return PrinterDeviceModel{
      r.requiredEnum<PrinterConnectionType>(QStringLiteral("type")),
      r.requiredEnum<PrinterSourceType>(QStringLiteral("source")),
      r.requiredString(QStringLiteral("name")),
      r.optionalString(QStringLiteral("vendorId")),
      r.optionalString(QStringLiteral("productId")),
      r.optionalString(QStringLiteral("address")),
  };
}

QJsonObject PrinterDeviceModel::toJson() const {
  return {
      {QStringLiteral("type"), toJsonValue(type)},
      {QStringLiteral("source"), toJsonValue(source)},
      {QStringLiteral("name"), name},
      {QStringLiteral("vendorId"), toJsonValue(vendorId)},
      {QStringLiteral("productId"), toJsonValue(productId)},
      {QStringLiteral("address"), toJsonValue(address)},
  };
}

QString PrinterDeviceModel::toString() const {
  return TextForm(QStringLiteral("PrinterDeviceModel"))
      .field(u"type", type)
      .field(u"source", source)
      .field(u"name", name)
      .field(u"vendorId", vendorId)
      .field(u"productId", productId)
      .field(u"address", address)
      .str();
}
