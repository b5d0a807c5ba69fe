#pragma once

#include "core/domain/json/enum_table.h"
#include "core/domain/json/text_map.h"
#include "core/domain/time/date_time.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QStringList>

#include <optional>
#include <type_traits>

// Turns field values into JSON by the record rules: an empty optional is null, an enumeration its JSON
// text, a date-time its ISO 8601 text, a nested record its own toJson().
inline QJsonValue toJsonValue(const QString& text) {
  return text;
}
inline QJsonValue toJsonValue(bool flag) {
  return flag;
}
inline QJsonValue toJsonValue(qint64 number) {
  return number;
}
inline QJsonValue toJsonValue(int number) {
  return number;
}
inline QJsonValue toJsonValue(double number) {
  return number;
}
inline QJsonValue toJsonValue(const DateTime& moment) {
  return moment.toIso8601();
}
inline QJsonValue toJsonValue(const QJsonValue& value) {
  return value;
}
inline QJsonValue toJsonValue(const QJsonObject& object) {
  return object;
}

template <typename E>
requires std::is_enum_v<E> QJsonValue toJsonValue(E value) {
  return enumTable<E>().json(value);
}

template <typename R>
requires requires(const R& record) {
  { record.toJson() } -> std::convertible_to<QJsonObject>;
}
QJsonValue toJsonValue(const R& record) {
  return record.toJson();
}

template <typename T> QJsonValue toJsonValue(const QList<T>& list) {
  QJsonArray array;
  for (const auto& element : list) {
    array.append(toJsonValue(element));
  }
  return array;
}

inline QJsonValue toJsonValue(const QStringList& texts) {
  return QJsonArray::fromStringList(texts);
}

// An object, whose members QJsonObject sorts by name.
inline QJsonValue toJsonValue(const TextMap& map) {
  QJsonObject object;
  for (const auto& [name, text] : map.entries()) {
    object.insert(name, text);
  }
  return object;
}

template <typename T> QJsonValue toJsonValue(const std::optional<T>& value) {
  return value ? toJsonValue(*value) : QJsonValue(QJsonValue::Null);
}
