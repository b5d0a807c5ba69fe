#pragma once

#include <QByteArray>
#include <QJsonValue>
#include <QList>
#include <QString>

#include <utility>

// Query entries in the order they are sent; a key may appear once.
using QueryEntries = QList<std::pair<QString, QJsonValue>>;

// Sets the entry for `key`, replacing an earlier one in its place.
void setQueryEntry(QueryEntries& entries, const QString& key, const QJsonValue& value);

// The bracket form: every key and text value percent-encoded as a whole ("+" and "&" included), a list
// under k as one k[] entry per element, an object under k as one k[name] entry per member (recursively),
// numbers and flags as their text, null as the key alone.
QByteArray encodeQuery(const QueryEntries& entries);
