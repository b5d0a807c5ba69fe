#pragma once

#include "core/domain/json/json_reader.h"

#include <QString>

#include <optional>

// Ids of server resources: a text stays as it is, a number or a flag becomes its text (42 gives "42").
// A missing or null id is refused, never turned into a text.
QString requiredIdText(const JsonReader& reader, const QString& key);
// Missing or null gives no id; otherwise as above.
std::optional<QString> optionalIdText(const JsonReader& reader, const QString& key);
