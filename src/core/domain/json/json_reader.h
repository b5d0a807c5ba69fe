#pragma once

#include "core/domain/json/decode_error.h"
#include "core/domain/json/enum_table.h"
#include "core/domain/json/member_order.h"
#include "core/domain/json/text_map.h"
#include "core/domain/time/date_time.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QStringList>

#include <optional>

// Reads the fields of one JSON object by the record rules: a required field must be present with its
// JSON type, an optional one may be missing or null, a defaulted one falls back on missing or null.
// Anything else throws DecodeError, so a record is decoded whole or not at all.
class JsonReader {
public:
  explicit JsonReader(const QJsonObject& object) : object_(object) {}
  // Text maps in the order `order` gives for their keys, where it knows one; in the object's own (by
  // name) elsewhere.
  JsonReader(const QJsonObject& object, MemberOrder order) : object_(object), order_(std::move(order)) {}

  QJsonValue value(const QString& key) const { return object_.value(key); }
  bool isMissing(const QString& key) const;

  QString requiredString(const QString& key) const;
  std::optional<QString> optionalString(const QString& key) const;
  QString stringOr(const QString& key, const QString& fallback) const;

  // Any JSON number, truncated toward zero; a large integer stays exact. A number beyond the 64-bit
  // range is a format error.
  qint64 requiredInt(const QString& key) const;
  std::optional<qint64> optionalInt(const QString& key) const;
  qint64 intOr(const QString& key, qint64 fallback) const;

  double requiredDouble(const QString& key) const;
  std::optional<double> optionalDouble(const QString& key) const;

  bool requiredBool(const QString& key) const;
  std::optional<bool> optionalBool(const QString& key) const;
  bool boolOr(const QString& key, bool fallback = false) const;

  DateTime requiredDateTime(const QString& key) const;
  std::optional<DateTime> optionalDateTime(const QString& key) const;

  QJsonObject requiredObject(const QString& key) const;
  std::optional<QJsonObject> optionalObject(const QString& key) const;
  QJsonArray requiredArray(const QString& key) const;
  std::optional<QJsonArray> optionalArray(const QString& key) const;

  QStringList requiredStringList(const QString& key) const;
  std::optional<QStringList> optionalStringList(const QString& key) const;
  TextMap stringMapOr(const QString& key) const;
  std::optional<TextMap> optionalStringMap(const QString& key) const;

  template <typename R> R requiredRecord(const QString& key) const {
    return R::fromJson(requiredObject(key));
  }
  template <typename R> std::optional<R> optionalRecord(const QString& key) const {
    const auto object = optionalObject(key);
    return object ? std::optional<R>(R::fromJson(*object)) : std::nullopt;
  }

  template <typename R> QList<R> requiredList(const QString& key) const {
    return recordsOf<R>(key, requiredArray(key), &R::fromJson);
  }
  template <typename R> std::optional<QList<R>> optionalList(const QString& key) const {
    return optionalList<R>(key, &R::fromJson);
  }
  // Each element decoded by `decode` (a record's fromJson, or one that carries more context).
  template <typename R, typename Decode>
  std::optional<QList<R>> optionalList(const QString& key, Decode&& decode) const {
    const auto array = optionalArray(key);
    return array ? std::optional<QList<R>>(recordsOf<R>(key, *array, decode)) : std::nullopt;
  }
  // Missing or null gives an empty list.
  template <typename R> QList<R> listOr(const QString& key) const {
    return optionalList<R>(key).value_or(QList<R>{});
  }

  template <typename E> E requiredEnum(const QString& key) const {
    return enumTable<E>().required(value(key));
  }
  template <typename E> E requiredEnumOr(const QString& key, E fallback) const {
    return enumTable<E>().requiredOr(value(key), fallback);
  }
  template <typename E> std::optional<E> optionalEnum(const QString& key) const {
    return enumTable<E>().optional(value(key));
  }
  template <typename E> std::optional<E> optionalEnumOr(const QString& key, E fallback) const {
    return enumTable<E>().optionalOr(value(key), fallback);
  }

  [[noreturn]] static void throwTypeError(const QString& key, const QString& expected,
                                          const QJsonValue& found);

private:
  template <typename R, typename Decode>
  static QList<R> recordsOf(const QString& key, const QJsonArray& array, Decode&& decode) {
    QList<R> records;
    records.reserve(array.size());
    for (const auto& element : array) {
      if (!element.isObject()) {
        throwTypeError(key + QStringLiteral("[]"), QStringLiteral("an object"), element);
      }
      records.append(decode(element.toObject()));
    }
    return records;
  }

  QJsonObject object_;
  MemberOrder order_;
};

// Integer reading shared with converters outside a record, as requiredInt reads a number under `key`.
qint64 jsonToInteger(const QJsonValue& number, const QString& key);
