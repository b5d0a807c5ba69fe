#pragma once

#include "core/domain/json/record_hash.h"

#include <QJsonObject>
#include <QString>

struct DisplayPanel;

// The stored proof that this terminal owns its panel; every panel request carries both values.
struct PairingData {
  QString uuid;
  QString secret;

  bool operator==(const PairingData&) const = default;

  // The pairing of a panel the server has just registered: its id and its secret.
  static PairingData fromPanel(const DisplayPanel& panel);

  static PairingData fromJson(const QJsonObject& json);
  // {"uuid", "secret"}: kept as JSON text in secure storage.
  QJsonObject toJson() const;
  QString toString() const;
};
