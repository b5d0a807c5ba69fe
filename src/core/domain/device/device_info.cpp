/*
 * Converts the machine's details between a record, JSON and text, and makes copies with one field
 * replaced. Its JSON keys are camelCase, unlike the snake_case keys of the panel object that holds
 * it under "device_info".
 */
#include "core/domain/device/device_info.h"

#include "core/domain/json/json_reader.h"
#include "core/domain/json/json_writer.h"
#include "core/domain/json/text_form.h"

// Returns a copy and leaves this object unchanged; passing nothing clears the level.
DeviceInfo DeviceInfo::withBatteryLevel(std::optional<qint64> level) const {
  DeviceInfo copy = *this;
  copy.batteryLevel = level;
  return copy;
}

// DisplayPanel::withSettingsCode calls this to replace the code inside a panel; passing nothing
// clears it.
DeviceInfo DeviceInfo::withSettingsCode(std::optional<QString> code) const {
  DeviceInfo copy = *this;
  copy.settingsCode = std::move(code);
  return copy;
}

DeviceInfo DeviceInfo::fromJson(const QJsonObject& json) {
  const JsonReader r(json);
  // Filled by position in field order; the battery level is the one integer among strings.
  return DeviceInfo{
      r.optionalString(QStringLiteral("id")),           r.optionalString(QStringLiteral("name")),
      r.optionalString(QStringLiteral("model")),        r.optionalString(QStringLiteral("manufacturer")),
      r.optionalString(QStringLiteral("os")),           r.optionalInt(QStringLiteral("batteryLevel")),
      r.optionalString(QStringLiteral("settingsCode")),
  };
}

QJsonObject DeviceInfo::toJson() const {
  return {
      {QStringLiteral("id"), toJsonValue(id)},
      {QStringLiteral("name"), toJsonValue(name)},
      {QStringLiteral("model"), toJsonValue(model)},
      {QStringLiteral("manufacturer"), toJsonValue(manufacturer)},
      {QStringLiteral("os"), toJsonValue(os)},
      {QStringLiteral("batteryLevel"), toJsonValue(batteryLevel)},
      {QStringLiteral("settingsCode"), toJsonValue(settingsCode)},
  };
}

// The settings code goes through secret() instead of field(), as the panel's token and secret do.
QString DeviceInfo::toString() const {
  return TextForm(QStringLiteral("DeviceInfo"))
      .field(u"id", id)
      .field(u"name", name)
      .field(u"model", model)
      .field(u"manufacturer", manufacturer)
      .field(u"os", os)
      .field(u"batteryLevel", batteryLevel)
      .secret(u"settingsCode", settingsCode)
      .str();
}
