#pragma once

#include <QJsonObject>
#include <QString>

#include <optional>
#include <stdexcept>

// A document that is not the JSON:API the flattener understands.
class JsonApiFormatError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

// Turns a JSON:API document into plain maps: each resource becomes its attributes plus "id" and
// "type", with its related resources copied in. `include` is the comma-separated list of dotted
// relationship paths that were asked for; without one, every relationship is resolved (a resource
// met again below itself stays a bare identifier, so the result is always a finite tree).
// Throws JsonApiFormatError.
QJsonObject flattenJsonApiDocument(const QJsonObject& document, const std::optional<QString>& include);
