/*
 * Turns a JSON value of whichever type into text: strings without quotes, arrays and objects as
 * compact JSON.
 */
#include "core/domain/json/enum_table.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

QString jsonValueText(const QJsonValue& value) {
  switch (value.type()) {
  case QJsonValue::String:
    return value.toString();
  case QJsonValue::Bool:
    return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
  case QJsonValue::Double:
    // Going through QVariant writes 15 as "15", not "15.0".
    return value.toVariant().toString();
  case QJsonValue::Array:
    return QString::fromUtf8(QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact));
  case QJsonValue::Object:
    return QString::fromUtf8(QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact));
  // A null therefore reads the same as the string "null".
  case QJsonValue::Null:
  case QJsonValue::Undefined:
    break;
  }
  return QStringLiteral("null");
}
