#pragma once

#include "core/domain/json/decode_error.h"

#include <QJsonObject>
#include <QString>

#include <optional>

// A document that is not the JSON:API the flattener understands, or one whose flat form would be too
// deep or too large to hand on. A format error like any other answer that does not decode.
class JsonApiFormatError : public DecodeError {
public:
  explicit JsonApiFormatError(const char* message);
};

// Turns a JSON:API document into plain maps: each resource becomes its attributes plus "id" and
// "type", with its related resources copied in. `include` is the comma-separated list of dotted
// relationship paths that were asked for; without one, every relationship is resolved (a relationship
// back to a resource that is still being flattened stays its bare identifier, so the result is always
// a finite tree). A related resource is flattened once and shared wherever it occurs. A result nested deeper
// than kMaxFlatDepth resources, or holding more than kMaxFlatResources resources when shared parts are
// counted each time they occur, is refused: whoever reads or prints it walks every occurrence.
// Throws JsonApiFormatError.
QJsonObject flattenJsonApiDocument(const QJsonObject& document, const std::optional<QString>& include);

inline constexpr int kMaxFlatDepth = 64;
inline constexpr qint64 kMaxFlatResources = 100'000;
