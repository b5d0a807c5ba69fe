#pragma once

#include "core/webapi/query_encoding.h"

#include <QJsonObject>
#include <QStringList>

// How often each service was chosen: a service chosen twice counts 2. Ids keep the order of their
// first choice where the form allows it (query entries); a JSON object orders its members by name.
namespace ServiceCount {
QJsonObject object(const QStringList& serviceIds);
// One entry "service_id[<id>]" = count per distinct id.
QueryEntries queryEntries(const QStringList& serviceIds);
} // namespace ServiceCount
