/*
 * Converts the saved printer choice to and from JSON as a nested printer object plus two optional
 * settings, and renders all three as text.
 */
#include "core/domain/print/saved_printer_device_model_info.h"

#include "core/domain/json/json_reader.h"
#include "core/domain/json/json_writer.h"
#include "core/domain/json/text_form.h"

SavedPrinterDeviceModelInfo SavedPrinterDeviceModelInfo::fromJson(const QJsonObject& json) {
  const JsonReader r(json);
  // The printer is read as a required record, the paper type and Brother details as optional ones,
  // in the struct's member order.
  return SavedPrinterDeviceModelInfo{
      r.requiredRecord<PrinterDeviceModel>(QStringLiteral("printer")),
      r.optionalEnum<PrinterPaperType>(QStringLiteral("paperType")),
      r.optionalRecord<BrotherSavedInfo>(QStringLiteral("brotherInfo")),
  };
}

// The printer is a plain member and converts itself; the two optionals go through toJsonValue.
QJsonObject SavedPrinterDeviceModelInfo::toJson() const {
  return {
      {QStringLiteral("printer"), printer.toJson()},
      {QStringLiteral("paperType"), toJsonValue(paperType)},
      {QStringLiteral("brotherInfo"), toJsonValue(brotherInfo)},
  };
}

QString SavedPrinterDeviceModelInfo::toString() const {
  return TextForm(QStringLiteral("SavedPrinterDeviceModelInfo"))
      .field(u"printer", printer)
      .field(u"paperType", paperType)
      .field(u"brotherInfo", brotherInfo)
      .str();
}
