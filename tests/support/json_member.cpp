/*
 * Copies the object level by level along the path, leaving the original untouched.
 */
#include "support/json_member.h"

QJsonObject withMember(const QJsonObject& object, const QString& dottedPath, const QJsonValue& value) {
  QJsonObject copy = object;
  const qsizetype dot = dottedPath.indexOf(u'.');
  if (dot < 0) {
    if (value.isUndefined()) {
      copy.remove(dottedPath);
    } else {
      copy.insert(dottedPath, value);
    }
    return copy;
  }
  const QString head = dottedPath.left(dot);
  // A missing head reads as an empty object: "a.b" set on {} gives {"a":{"b":value}}.
  copy.insert(head, withMember(object.value(head).toObject(), dottedPath.mid(dot + 1), value));
  return copy;
}
