/*
 * Turns query entries into the text of a URL's query. encodeQuery takes the entries in order, and
 * appendEntry descends into lists and objects, lengthening the key at each level, until valueText
 * can write a plain value.
 */
#include "core/webapi/query_encoding.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QUrl>

namespace {

QByteArray valueText(const QJsonValue& value) {
  switch (value.type()) {
  case QJsonValue::Bool:
    return value.toBool() ? "true" : "false";
  case QJsonValue::Double: {
    const double number = value.toDouble();
    // toInteger gives 0 for a number with a fraction, so 2.5 compares unequal and is written with
    // up to 17 digits, enough to read the same double back; 3.0 becomes 3.
    const qint64 whole = value.toInteger();
    return static_cast<double>(whole) == number ? QByteArray::number(whole)
                                                : QByteArray::number(number, 'g', 17);
  }
  default:
    return QUrl::toPercentEncoding(value.toString());
  }
}

// Keys are encoded only at the innermost value, brackets included: [1,2] under k gives k%5B%5D=1
// and k%5B%5D=2. An empty list or object adds nothing.
void appendEntry(QList<QByteArray>& parts, const QString& key, const QJsonValue& value) {
  if (value.isArray()) {
    for (const QJsonValue& element : value.toArray()) {
      appendEntry(parts, key + QStringLiteral("[]"), element);
    }
  } else if (value.isObject()) {
    const QJsonObject members = value.toObject();
    for (auto it = members.begin(); it != members.end(); ++it) {
      appendEntry(parts, key + u'[' + it.key() + u']', it.value());
    }
  } else if (value.isNull() || value.isUndefined()) {
    parts.append(QUrl::toPercentEncoding(key));
  } else {
    parts.append(QUrl::toPercentEncoding(key) + '=' + valueText(value));
  }
}

} // namespace

void setQueryEntry(QueryEntries& entries, const QString& key, const QJsonValue& value) {
  for (auto& entry : entries) {
    if (entry.first == key) {
      entry.second = value;
      return;
    }
  }
  entries.append({key, value});
}

QByteArray encodeQuery(const QueryEntries& entries) {
  QList<QByteArray> parts;
  for (const auto& [key, value] : entries) {
    appendEntry(parts, key, value);
  }
  return parts.join('&');
}
