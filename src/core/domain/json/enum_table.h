#pragma once

#include "core/domain/json/decode_error.h"

#include <QJsonValue>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// The names and JSON texts of one enumeration, in declaration order. Each enumeration header
// declares its table with `template <> const EnumTable<E>& enumTable<E>();`.
template <typename E> class EnumTable {
public:
  struct Entry {
    E value;
    QString name;
    QString json; // the name unless the server uses another text
  };

  EnumTable(QString typeName, QList<Entry> entries)
      : typeName_(std::move(typeName)), entries_(std::move(entries)) {}

  QList<E> values() const;
  QString name(E value) const { return entry(value).name; }
  QString json(E value) const { return entry(value).json; }
  // "ScannerType.camera": the form diagnostics print.
  QString textForm(E value) const { return typeName_ + u'.' + name(value); }

  // The first value whose JSON text equals the given one exactly (case matters).
  std::optional<E> match(const QJsonValue& value) const;

  // The four decoding modes. "Missing" is an absent key or a JSON null.
  E required(const QJsonValue& value) const;
  E requiredOr(const QJsonValue& value, E fallback) const;
  std::optional<E> optional(const QJsonValue& value) const;
  std::optional<E> optionalOr(const QJsonValue& value, E fallback) const;

private:
  const Entry& entry(E value) const;
  QString supportedValues() const;
  [[noreturn]] void throwNoMatch(const QJsonValue& value) const;
  [[noreturn]] void throwMissing() const;

  QString typeName_;
  QList<Entry> entries_;
};

template <typename E> const EnumTable<E>& enumTable();

// How a JSON value is written inside error messages: texts without quotes, numbers as numbers.
QString jsonValueText(const QJsonValue& value);

template <typename E> QList<E> EnumTable<E>::values() const {
  QList<E> result;
  for (const auto& e : entries_) {
    result.append(e.value);
  }
  return result;
}

template <typename E> const typename EnumTable<E>::Entry& EnumTable<E>::entry(E value) const {
  for (const auto& e : entries_) {
    if (e.value == value) {
      return e;
    }
  }
  throw std::logic_error("enumeration value without a table entry");
}

template <typename E> std::optional<E> EnumTable<E>::match(const QJsonValue& value) const {
  if (!value.isString()) {
    return std::nullopt;
  }
  const QString text = value.toString();
  for (const auto& e : entries_) {
    if (e.json == text) {
      return e.value;
    }
  }
  return std::nullopt;
}

template <typename E> QString EnumTable<E>::supportedValues() const {
  QStringList texts;
  for (const auto& e : entries_) {
    texts.append(e.json);
  }
  return texts.join(QStringLiteral(", "));
}

template <typename E> void EnumTable<E>::throwNoMatch(const QJsonValue& value) const {
  throw DecodeError(DecodeError::Kind::argument,
                    u'`' + jsonValueText(value) + QStringLiteral("` is not one of the supported values: ") +
                        supportedValues());
}

template <typename E> void EnumTable<E>::throwMissing() const {
  throw DecodeError(DecodeError::Kind::argument,
                    QStringLiteral("A value must be provided. Supported values: ") + supportedValues());
}

template <typename E> E EnumTable<E>::required(const QJsonValue& value) const {
  if (value.isNull() || value.isUndefined()) {
    throwMissing();
  }
  if (const auto found = match(value)) {
    return *found;
  }
  throwNoMatch(value);
}

template <typename E> E EnumTable<E>::requiredOr(const QJsonValue& value, E fallback) const {
  if (value.isNull() || value.isUndefined()) {
    throwMissing();
  }
  return match(value).value_or(fallback);
}

template <typename E> std::optional<E> EnumTable<E>::optional(const QJsonValue& value) const {
  if (value.isNull() || value.isUndefined()) {
    return std::nullopt;
  }
  if (const auto found = match(value)) {
    return found;
  }
  throwNoMatch(value);
}

template <typename E> std::optional<E> EnumTable<E>::optionalOr(const QJsonValue& value, E fallback) const {
  if (value.isNull() || value.isUndefined()) {
    return std::nullopt;
  }
  return match(value).value_or(fallback);
}
