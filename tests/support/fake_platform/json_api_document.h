#pragma once

#include <QJsonObject>
#include <QJsonValue>

// The JSON:API document a server would send for flat records (as the web client hands them to the
// records after flattening): nested objects with "type" and "id" become relationships and included
// resources, everything else attributes. Each resource is included once.
QJsonObject jsonApiDocument(const QJsonValue& flatData, const QJsonObject& meta = {});
