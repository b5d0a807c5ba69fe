/*
 * Reads, writes and removes answers in nested JSON objects by dotted key, one level per call,
 * until a key without a dot is left. QJsonObject hands out inner objects as copies, so both
 * changing functions must put the inner object back.
 */
#include "core/domain/checkout_form/nested_keys.h"

QStringList splitFirst(const QString& key) {
  const qsizetype dot = key.indexOf(u'.');
  // Only the first dot splits: "a.b.c" gives ["a", "b.c"].
  return dot < 0 ? QStringList{key} : QStringList{key.left(dot), key.mid(dot + 1)};
}

std::optional<QJsonValue> getNestedKey(const QJsonObject& answers, const QString& key) {
  const QStringList parts = splitFirst(key);
  const auto found = answers.constFind(parts.first());
  if (found == answers.constEnd() || found->isNull()) {
    return std::nullopt;
  }
  if (parts.size() == 1) {
    return found.value();
  }
  return found->isObject() ? getNestedKey(found->toObject(), parts.last()) : std::nullopt;
}

void setNestedKeyValue(QJsonObject& answers, const QString& key, const QJsonValue& value) {
  const QStringList parts = splitFirst(key);
  if (parts.size() == 1) {
    answers.insert(key, value);
    return;
  }
  // toObject() gives an empty object for a missing or non-object value, which is then replaced.
  QJsonObject inner = answers.value(parts.first()).toObject();
  setNestedKeyValue(inner, parts.last(), value);
  answers.insert(parts.first(), inner);
}

void removeNestedKey(QJsonObject& answers, const QString& key) {
  const QStringList parts = splitFirst(key);
  if (parts.size() == 1) {
    answers.remove(key);
    return;
  }
  const auto found = answers.constFind(parts.first());
  if (found == answers.constEnd() || !found->isObject()) {
    return;
  }
  QJsonObject inner = found->toObject();
  removeNestedKey(inner, parts.last());
  // Without this insert the removal would change only the local copy.
  answers.insert(parts.first(), inner);
}
