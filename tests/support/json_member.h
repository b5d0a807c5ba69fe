#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QString>

// A copy of `object` with the member at a dotted path ("scannable.resource.name") replaced by `value`;
// an undefined value removes the member. Failure cases are derived from a valid fixture this way.
QJsonObject withMember(const QJsonObject& object, const QString& dottedPath,
                       const QJsonValue& value = QJsonValue(QJsonValue::Undefined));
