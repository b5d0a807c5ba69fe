/*
 * Decodes the text of a panel event in stages: JSON parsing, flattening of the JSON:API document,
 * then decoding of the object under "data". A stage that gets an unsuitable value throws, so no
 * partial panel is returned.
 */
#include "core/services/live_updates/display_panel_event.h"

#include "core/domain/json/decode_error.h"
#include "core/webapi/attribute_order.h"
#include "core/webapi/json_api_flattener.h"

#include <QJsonDocument>
#include <QJsonObject>

DisplayPanel decodeDisplayPanelEvent(const QString& data) {
  QJsonParseError parseError;
  const QByteArray text = data.toUtf8();
  const QJsonDocument document = QJsonDocument::fromJson(text, &parseError);
  if (parseError.error != QJsonParseError::NoError) {
    throw DecodeError(DecodeError::Kind::format,
                      QStringLiteral("event data is not JSON: ") + parseError.errorString());
  }
  if (!document.isObject()) {
    throw DecodeError(DecodeError::Kind::type, QStringLiteral("event data is not a JSON object"));
  }
  const QJsonObject flat = flattenJsonApiDocument(document.object(), std::nullopt);
  const QJsonValue panel = flat.value(u"data");
  if (!panel.isObject()) {
    throw DecodeError(DecodeError::Kind::type, QStringLiteral("event data has no \"data\" object"));
  }
  // The order is taken from the raw text because QJsonObject keeps its keys sorted and has lost
  // it.
  return DisplayPanel::fromJson(panel.toObject(), primaryAttributeOrder(text));
}
