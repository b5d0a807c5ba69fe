#pragma once

#include "core/domain/json/record_hash.h"

#include <QJsonObject>
#include <QString>

#include <optional>

// What the terminal reports about its machine; on the server it also carries the settings code that
// guards the settings pages.
struct DeviceInfo {
  std::optional<QString> id;
  std::optional<QString> name;
  std::optional<QString> model;
  std::optional<QString> manufacturer;
  std::optional<QString> os;
  std::optional<qint64> batteryLevel;
  std::optional<QString> settingsCode;

  bool operator==(const DeviceInfo&) const = default;

  DeviceInfo withBatteryLevel(std::optional<qint64> level) const;
  DeviceInfo withSettingsCode(std::optional<QString> code) const;

  static DeviceInfo fromJson(const QJsonObject& json);
  // All seven keys, empty ones as null: the "device_info" attribute of the panel requests.
  QJsonObject toJson() const;
  QString toString() const;
};
