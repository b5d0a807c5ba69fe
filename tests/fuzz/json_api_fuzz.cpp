// A JSON:API document from the server, flattened, and the same bytes as the data of a panel event.
// The flattener's test cases ({"input": document, "include": list}) are read as such.
#include "fuzz_input.h"

#include "core/domain/json/decode_error.h"
#include "core/services/live_updates/display_panel_event.h"
#include "core/webapi/json_api_flattener.h"

#include <QJsonObject>

namespace {
void flatten(const QJsonObject& object) {
  const bool isTestCase = object.value(u"input").isObject();
  const QJsonObject document = isTestCase ? object.value(u"input").toObject() : object;
  const QJsonValue include = object.value(u"include");
  const std::optional<QString> includeList =
      include.isString() ? std::optional(include.toString()) : std::nullopt;
  try {
    const QJsonObject flat = flattenJsonApiDocument(document, includeList);
    (void)QJsonDocument(flat).toJson(QJsonDocument::Compact);
  } catch (const JsonApiFormatError&) {
  }
}

void decodePanelEvent(const QString& text) {
  try {
    (void)decodeDisplayPanelEvent(text).toString();
  } catch (const DecodeError&) {
    // JsonApiFormatError is one of these.
  }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QByteArray bytes = fuzz::bytesOf(data, size);
  if (const auto document = fuzz::jsonOf(bytes); document && document->isObject()) {
    flatten(document->object());
  }
  decodePanelEvent(QString::fromUtf8(bytes));
  return 0;
}
