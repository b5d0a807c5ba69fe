/*
 * Decides by the text before the first semicolon, trimmed and in lower case.
 */
#include "core/webapi/json_media_type.h"

#include <QList>

bool isJsonMediaType(const QByteArray& contentType) {
  const QByteArray type = contentType.split(';').first().trimmed().toLower();
  return type == "application/json" || type.endsWith("+json");
}
