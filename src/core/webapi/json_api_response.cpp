/*
 * Renders a typed response as one line of text, passing its data through redactedJson first so
 * that what is printed is the redacted form.
 */
#include "core/webapi/json_api_response.h"

#include "core/foundation/redaction.h"

#include <QJsonDocument>
#include <QStringList>

namespace {

QString jsonText(const QJsonValue& value) {
  const QJsonValue redacted = redactedJson(value);
  if (redacted.isObject()) {
    return QString::fromUtf8(QJsonDocument(redacted.toObject()).toJson(QJsonDocument::Compact));
  }
  if (redacted.isArray()) {
    return QString::fromUtf8(QJsonDocument(redacted.toArray()).toJson(QJsonDocument::Compact));
  }
  // QJsonDocument holds only an object or an array, so single values go through QVariant; a JSON
  // null becomes empty text.
  return redacted.toVariant().toString();
}

} // namespace

template <typename T> QString JsonApiResponse<T>::toString() const {
  QStringList errorTexts;
  for (const ErrorModel& error : errors.value_or(QList<ErrorModel>{})) {
    errorTexts.append(error.toString());
  }
  // One arg call fills all places together, so a %1 inside the data is not replaced. Unset errors
  // print as null, an empty list as [].
  return QStringLiteral("JsonApiResponse<%1>(status: %2, data: %3, errors: %4)")
      .arg(jsonApiTypeName<T>(), QString::number(status),
           data ? jsonText(QJsonValue(*data)) : QStringLiteral("null"),
           errors ? u'[' + errorTexts.join(QStringLiteral(", ")) + u']' : QStringLiteral("null"));
}

// The template body lives in this source file, so each type used elsewhere needs its instantiation
// here to link.
template struct JsonApiResponse<QJsonValue>;
template struct JsonApiResponse<QJsonObject>;
template struct JsonApiResponse<QJsonArray>;
