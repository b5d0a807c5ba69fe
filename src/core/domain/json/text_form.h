/*
 * Builds one-line diagnostic texts of records. TextForm collects the fields in the order of the
 * calls and turns each value into text through the textOf overloads, which call one another for
 * nested values such as lists, optionals and variants. Secrets go through their own method,
 * because field() would print them in full.
 */
#pragma once

#include "core/domain/json/enum_table.h"
#include "core/domain/json/text_map.h"
#include "core/domain/time/date_time.h"
#include "core/foundation/redaction.h"

#include <QFileInfo>
#include <QJsonValue>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <optional>
#include <type_traits>
#include <variant>

// The diagnostic text of a record: "Type(field: value, other: value)". Empty values print "null",
// secrets print the redaction marker.
inline QString textOf(const QString& text) {
  return text;
}
// Without this overload a flag would be promoted to int and print as 1 or 0.
inline QString textOf(bool flag) {
  return flag ? QStringLiteral("true") : QStringLiteral("false");
}
inline QString textOf(qint64 number) {
  return QString::number(number);
}
inline QString textOf(int number) {
  return QString::number(number);
}
inline QString textOf(double number) {
  // The default format keeps six significant digits, so 1234567.0 prints as 1.23457e+06.
  return QString::number(number);
}
inline QString textOf(const DateTime& moment) {
  return moment.toIso8601();
}
inline QString textOf(const QJsonValue& value) {
  return jsonValueText(value);
}
// The value of an operation without one.
inline QString textOf(std::monostate) {
  return QStringLiteral("()");
}
inline QString textOf(const QFileInfo& file) {
  return file.filePath();
}
template <typename... Alternatives> QString textOf(const std::variant<Alternatives...>& value) {
  // The generic lambda is instantiated for each alternative, so every one of them needs a textOf
  // overload.
  return std::visit([](const auto& alternative) { return textOf(alternative); }, value);
}

template <typename E>
requires std::is_enum_v<E> QString textOf(E value) {
  // Throws std::logic_error when the value has no entry in its table, so even a diagnostic text
  // needs a complete one.
  return enumTable<E>().textForm(value);
}

template <typename R>
requires requires(const R& record) {
  { record.toString() } -> std::convertible_to<QString>;
}
QString textOf(const R& record) {
  return record.toString();
}

template <typename T> QString textOf(const QList<T>& list) {
  QStringList parts;
  for (const auto& element : list) {
    parts.append(textOf(element));
  }
  return u'[' + parts.join(QStringLiteral(", ")) + u']';
}

// Texts are joined without quotes or escapes, so one text "a, b" prints the same as the two texts
// "a" and "b".
inline QString textOf(const QStringList& texts) {
  return u'[' + texts.join(QStringLiteral(", ")) + u']';
}

template <typename V> QString textOf(const QMap<QString, V>& map) {
  QStringList parts;
  for (auto it = map.begin(); it != map.end(); ++it) {
    parts.append(it.key() + QStringLiteral(": ") + textOf(it.value()));
  }
  return u'{' + parts.join(QStringLiteral(", ")) + u'}';
}

inline QString textOf(const TextMap& map) {
  QStringList parts;
  for (const auto& [name, text] : map.entries()) {
    parts.append(name + QStringLiteral(": ") + text);
  }
  return u'{' + parts.join(QStringLiteral(", ")) + u'}';
}

template <typename T> QString textOf(const std::optional<T>& value) {
  return value ? textOf(*value) : QStringLiteral("null");
}

// Calls chain on the same object: TextForm("A").field(u"x", 1).field(u"y", true).str() gives "A(x:
// 1, y: true)".
class TextForm {
public:
  explicit TextForm(QString typeName) : text_(std::move(typeName) + u'(') {}

  template <typename T> TextForm& field(QStringView name, const T& value) {
    return append(name, textOf(value));
  }

  // A token, secret or code: only whether it is there shows.
  TextForm& secret(QStringView name, const QString& value) { return append(name, redactedSecret(value)); }
  TextForm& secret(QStringView name, const std::optional<QString>& value) {
    return append(name, value ? redactedSecret(*value) : QStringLiteral("null"));
  }

  // The closing bracket is added to a copy, so fields can still follow after a call; without any
  // field the result is "A()".
  QString str() const { return text_ + u')'; }

private:
  TextForm& append(QStringView name, const QString& value) {
    if (!first_) {
      text_ += QStringLiteral(", ");
    }
    first_ = false;
    text_ += name;
    text_ += QStringLiteral(": ");
    text_ += value;
    return *this;
  }

  QString text_;
  bool first_ = true;
};
