/*
 * Decodes the fields of a JSON object into C++ values and throws DecodeError on the first one that
 * does not fit. The required readers do the work: they fetch the value, check its JSON type and
 * convert it. The optional readers only test for a missing or null key and leave the rest to the
 * required ones, and the defaulted readers put a fallback over the optional ones. A wrong type
 * therefore fails in all three forms. Text maps are built on the optional object and then put in
 * the member order given at construction, if any.
 */
#include "core/domain/json/json_reader.h"

#include <cmath>

namespace {
QString typeName(const QJsonValue& value) {
  switch (value.type()) {
  case QJsonValue::Null:
    return QStringLiteral("null");
  case QJsonValue::Bool:
    return QStringLiteral("a flag");
  case QJsonValue::Double:
    return QStringLiteral("a number");
  case QJsonValue::String:
    return QStringLiteral("a text");
  case QJsonValue::Array:
    return QStringLiteral("an array");
  case QJsonValue::Object:
    return QStringLiteral("an object");
  // An absent key has this type, so its error ends in "found nothing".
  case QJsonValue::Undefined:
    break;
  }
  return QStringLiteral("nothing");
}

bool absent(const QJsonValue& value) {
  return value.isNull() || value.isUndefined();
}
} // namespace

qint64 jsonToInteger(const QJsonValue& number, const QString& key) {
  // Integers keep all 64 bits; only real numbers go through double.
  const QVariant variant = number.toVariant();
  if (variant.userType() == QMetaType::LongLong) {
    return variant.toLongLong();
  }
  // Both bounds are powers of two, exact as doubles; NaN fails both comparisons.
  constexpr double kBound = 9223372036854775808.0; // 2^63
  const double truncated = std::trunc(number.toDouble());
  // The lower bound is included because -2^63 is itself a qint64; the upper one is excluded
  // because the largest qint64 is 2^63 - 1. So -2.7 gives -2, while 9223372036854775808 is
  // refused. The check must come before the cast, which is undefined for a double out of range.
  if (!(truncated >= -kBound && truncated < kBound)) {
    throw DecodeError(DecodeError::Kind::format,
                      QStringLiteral("\"%1\" is not a 64-bit integer: %2").arg(key, jsonValueText(number)));
  }
  return static_cast<qint64>(truncated);
}

void JsonReader::throwTypeError(const QString& key, const QString& expected, const QJsonValue& found) {
  throw DecodeError(DecodeError::Kind::type,
                    QStringLiteral("\"%1\" must be %2, found %3").arg(key, expected, typeName(found)));
}

bool JsonReader::isMissing(const QString& key) const {
  return absent(value(key));
}

QString JsonReader::requiredString(const QString& key) const {
  const QJsonValue v = value(key);
  if (!v.isString()) {
    throwTypeError(key, QStringLiteral("a text"), v);
  }
  return v.toString();
}

std::optional<QString> JsonReader::optionalString(const QString& key) const {
  // An empty text counts as present and is returned as it is; only a missing or null key gives
  // nothing.
  return isMissing(key) ? std::nullopt : std::optional<QString>(requiredString(key));
}

QString JsonReader::stringOr(const QString& key, const QString& fallback) const {
  // The fallback never hides a wrong type: a number under the key still throws.
  return optionalString(key).value_or(fallback);
}

qint64 JsonReader::requiredInt(const QString& key) const {
  const QJsonValue v = value(key);
  if (!v.isDouble()) {
    throwTypeError(key, QStringLiteral("a number"), v);
  }
  return jsonToInteger(v, key);
}

std::optional<qint64> JsonReader::optionalInt(const QString& key) const {
  return isMissing(key) ? std::nullopt : std::optional<qint64>(requiredInt(key));
}

qint64 JsonReader::intOr(const QString& key, qint64 fallback) const {
  return optionalInt(key).value_or(fallback);
}

double JsonReader::requiredDouble(const QString& key) const {
  const QJsonValue v = value(key);
  if (!v.isDouble()) {
    throwTypeError(key, QStringLiteral("a number"), v);
  }
  return v.toDouble();
}

std::optional<double> JsonReader::optionalDouble(const QString& key) const {
  return isMissing(key) ? std::nullopt : std::optional<double>(requiredDouble(key));
}

bool JsonReader::requiredBool(const QString& key) const {
  const QJsonValue v = value(key);
  if (!v.isBool()) {
    throwTypeError(key, QStringLiteral("a flag"), v);
  }
  return v.toBool();
}

std::optional<bool> JsonReader::optionalBool(const QString& key) const {
  return isMissing(key) ? std::nullopt : std::optional<bool>(requiredBool(key));
}

bool JsonReader::boolOr(const QString& key, bool fallback) const {
  return optionalBool(key).value_or(fallback);
}

DateTime JsonReader::requiredDateTime(const QString& key) const {
  // A missing key or a value that is no text fails here as a type error; a text that does not
  // parse is a format error below.
  const QString text = requiredString(key);
  const auto parsed = DateTime::parse(text);
  if (!parsed) {
    throw DecodeError(DecodeError::Kind::format,
                      QStringLiteral("\"%1\" is not a date-time: %2").arg(key, text));
  }
  return *parsed;
}

std::optional<DateTime> JsonReader::optionalDateTime(const QString& key) const {
  return isMissing(key) ? std::nullopt : std::optional<DateTime>(requiredDateTime(key));
}

QJsonObject JsonReader::requiredObject(const QString& key) const {
  const QJsonValue v = value(key);
  if (!v.isObject()) {
    throwTypeError(key, QStringLiteral("an object"), v);
  }
  return v.toObject();
}

std::optional<QJsonObject> JsonReader::optionalObject(const QString& key) const {
  return isMissing(key) ? std::nullopt : std::optional<QJsonObject>(requiredObject(key));
}

QJsonArray JsonReader::requiredArray(const QString& key) const {
  const QJsonValue v = value(key);
  if (!v.isArray()) {
    throwTypeError(key, QStringLiteral("an array"), v);
  }
  return v.toArray();
}

std::optional<QJsonArray> JsonReader::optionalArray(const QString& key) const {
  return isMissing(key) ? std::nullopt : std::optional<QJsonArray>(requiredArray(key));
}

QStringList JsonReader::requiredStringList(const QString& key) const {
  QStringList texts;
  for (const auto& element : requiredArray(key)) {
    if (!element.isString()) {
      // The brackets tell a bad element from a bad field: a number inside "tags" is reported under
      // "tags[]". A null element is refused too.
      throwTypeError(key + QStringLiteral("[]"), QStringLiteral("a text"), element);
    }
    texts.append(element.toString());
  }
  return texts;
}

std::optional<QStringList> JsonReader::optionalStringList(const QString& key) const {
  return isMissing(key) ? std::nullopt : std::optional<QStringList>(requiredStringList(key));
}

std::optional<TextMap> JsonReader::optionalStringMap(const QString& key) const {
  const auto object = optionalObject(key);
  if (!object) {
    return std::nullopt;
  }
  TextMap map;
  // The object yields its members sorted by name, so that is the order of the map until it is
  // rearranged below.
  for (auto it = object->begin(); it != object->end(); ++it) {
    if (!it.value().isString()) {
      throwTypeError(key + u'.' + it.key(), QStringLiteral("a text"), it.value());
    }
    map.insert(it.key(), it.value().toString());
  }
  // The one-argument constructor leaves order_ empty, and calling an empty std::function throws,
  // hence the test first.
  const std::optional<QStringList> order = order_ ? order_(key) : std::nullopt;
  // With members "de" and "en" and a known order of "en", "de", the map starts with "en", which
  // changes what counts as its first text.
  return order ? map.inOrder(*order) : map;
}

TextMap JsonReader::stringMapOr(const QString& key) const {
  return optionalStringMap(key).value_or(TextMap{});
}
