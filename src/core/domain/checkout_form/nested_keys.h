#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <QStringList>

#include <optional>

// Form answers are kept in nested maps under dotted keys ("address.country_code").
// [key] without a ".", else [the part before the first ".", the rest].
QStringList splitFirst(const QString& key);

// The answer at a dotted key, or nothing when it is missing or null or a part on the way is no map.
std::optional<QJsonValue> getNestedKey(const QJsonObject& answers, const QString& key);

// Writes the answer at a dotted key in place; a part on the way that is no map becomes an empty map.
void setNestedKeyValue(QJsonObject& answers, const QString& key, const QJsonValue& value);

// Takes the answer at a dotted key out in place; maps on the way stay, even when left empty. A key
// that leads through a part that is no map removes nothing.
void removeNestedKey(QJsonObject& answers, const QString& key);
