/*
 * Follows a dotted key through nested JSON objects, one level per call.
 */
#include "ui/utilities/nested_keys.h"

QStringList splitFirst(const QString& key) {
  // Only the first dot splits: "a.b.c" gives "a" and "b.c", and the rest is split by the next
  // call.
  const qsizetype dot = key.indexOf(u'.');
  return dot < 0 ? QStringList{key} : QStringList{key.left(dot), key.mid(dot + 1)};
}

std::optional<QJsonValue> getNestedKey(const QJsonObject& answers, const QString& key) {
  const QStringList parts = splitFirst(key);
  const auto found = answers.constFind(parts.first());
  // A JSON null counts as absent.
  if (found == answers.constEnd() || found->isNull()) {
    return std::nullopt;
  }
  if (parts.size() == 1) {
    return found.value();
  }
  return found->isObject() ? getNestedKey(found->toObject(), parts.last()) : std::nullopt;
}
