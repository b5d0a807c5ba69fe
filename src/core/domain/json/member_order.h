#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

// The member names of the object that `path` (member names from the top object down) leads to in a
// JSON text, in the order the text gives them. QJsonObject keeps its members sorted by name, so where
// the order of a map means something it is read from the text itself. Where a name occurs twice, its
// last occurrence counts, as the parser keeps its last value. Nothing when the text holds no object
// there, or is no JSON.
std::optional<QStringList> memberOrder(QByteArrayView json, const QStringList& path);

// Where a decoder finds the order of the members of one of its fields, by the field's key: nothing when
// it is not known.
using MemberOrder = std::function<std::optional<QStringList>(const QString& key)>;
