/*
 * Writes the chosen services and the visitor's answers as plain text for the summary rows. Both
 * functions depend only on their arguments and return an empty string for empty input.
 */
#include "ui/pages/checkout/checkout_summary.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QStringList>

namespace {

const QString kGivenName = QStringLiteral("given_name");
const QString kFamilyName = QStringLiteral("family_name");

// The form's defaults hold a null for an answer nobody gave.
bool isAbsent(const QJsonValue& value) {
  return value.isUndefined() || value.isNull();
}

// Stricter than isAbsent(): an empty text counts as blank too. False and 0 are answers and do not.
bool isBlank(const QJsonValue& value) {
  return isAbsent(value) || (value.isString() && value.toString().isEmpty());
}

QString textOf(const QJsonValue& value) {
  if (value.isNull() || value.isUndefined()) {
    return {};
  }
  if (value.isString()) {
    return value.toString();
  }
  if (value.isBool()) {
    return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
  }
  if (value.isDouble()) {
    // Fifteen significant digits hide the rounding noise of a double: 0.1 is written "0.1" and 3
    // is written "3".
    return QString::number(value.toDouble(), 'g', 15);
  }
  if (value.isObject()) {
    return QString::fromUtf8(QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact));
  }
  return QString::fromUtf8(QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact));
}

} // namespace

// A service chosen twice is in the list twice, so units are counted by id. QHash has no order of
// its own, hence the separate list. Ids a, b, a named Cut and Wash give "2x Cut" and "1x Wash" on
// two lines.
QString servicesSummary(const QList<Service>& services) {
  QStringList order;
  QHash<QString, qsizetype> counts;
  QHash<QString, QString> names;
  for (const Service& service : services) {
    if (!counts.contains(service.id)) {
      order.append(service.id);
      names.insert(service.id, service.name.value_or(QString()));
    }
    // operator[] enters a new id with 0, so the first unit makes it 1.
    ++counts[service.id];
  }
  QStringList lines;
  for (const QString& id : order) {
    lines.append(QString::number(counts.value(id)) + QStringLiteral("x ") + names.value(id));
  }
  return lines.join(QLatin1Char('\n'));
}

QString customerSummary(const QJsonObject& customer) {
  const QJsonValue given = customer.value(kGivenName);
  const QJsonValue family = customer.value(kFamilyName);
  QString written;
  bool any = false;
  if (!isAbsent(given) || !isAbsent(family)) {
    any = true;
    if (!isAbsent(given) && !isAbsent(family)) {
      written = textOf(given) + QLatin1Char(' ') + textOf(family);
    } else {
      written = isAbsent(given) ? textOf(family) : textOf(given);
    }
  }
  // The form's own order of entries, which QJsonObject does not keep, is the order of the keys.
  for (auto entry = customer.constBegin(); entry != customer.constEnd(); ++entry) {
    if (entry.key() == kGivenName || entry.key() == kFamilyName || isBlank(entry.value())) {
      continue;
    }
    // `any` records that an entry was written, so no separator leads the text. With given_name
    // "Ada", company "X" and age 36 the result is "Ada, 36, X".
    if (any) {
      written += QStringLiteral(", ");
    }
    written += textOf(entry.value());
    any = true;
  }
  return written;
}
