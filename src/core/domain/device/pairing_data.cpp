/*
 * Takes a terminal's pairing from a decoded panel or from stored JSON, and writes it back to JSON
 * or text. Both strings are required when reading.
 */
#include "core/domain/device/pairing_data.h"

#include "core/domain/display_panel/display_panel.h"
#include "core/domain/json/json_reader.h"
#include "core/domain/json/text_form.h"

// The panel's id becomes the uuid here, and toJson stores it under that name.
PairingData PairingData::fromPanel(const DisplayPanel& panel) {
  return PairingData{panel.id, panel.secret};
}

PairingData PairingData::fromJson(const QJsonObject& json) {
  const JsonReader r(json);
  return PairingData{r.requiredString(QStringLiteral("uuid")), r.requiredString(QStringLiteral("secret"))};
}

QJsonObject PairingData::toJson() const {
  return {{QStringLiteral("uuid"), uuid}, {QStringLiteral("secret"), secret}};
}

QString PairingData::toString() const {
  return TextForm(QStringLiteral("PairingData")).field(u"uuid", uuid).secret(u"secret", secret).str();
}
