/*
 * Turns a failed exchange into error models. The type is worked out first from failure kind,
 * message and status; then a JSON body supplies the models, and each gets that type. A body that
 * is not a JSON object or does not decode leaves one model with the client's message.
 */
#include "core/webapi/failure_errors.h"

#include "core/domain/json/decode_error.h"
#include "core/webapi/json_media_type.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

std::optional<QJsonObject> bodyObject(const ExchangeOutcome& outcome) {
  if (!isJsonMediaType(outcome.contentType)) {
    return std::nullopt;
  }
  const QJsonDocument document = QJsonDocument::fromJson(outcome.body);
  return document.isObject() ? std::optional(document.object()) : std::nullopt;
}

ErrorModel decodeEntry(QJsonObject entry) {
  // An entry with only a detail shows it as its title; an existing title is never overwritten.
  if (entry.contains(QStringLiteral("detail")) && !entry.contains(QStringLiteral("title"))) {
    entry.insert(QStringLiteral("title"), entry.take(QStringLiteral("detail")));
  }
  return ErrorModel::fromJson(entry);
}

QList<ErrorModel> decodeBody(const QJsonObject& body) {
  const QJsonValue errors = body.value(QStringLiteral("errors"));
  // The key alone decides: once "errors" is present, "message" is not looked at.
  if (body.contains(QStringLiteral("errors"))) {
    if (!errors.isArray()) {
      throw DecodeError(DecodeError::Kind::type, QStringLiteral("errors is not a list"));
    }
    QList<ErrorModel> models;
    for (const QJsonValue& entry : errors.toArray()) {
      if (!entry.isObject()) {
        // One malformed entry discards the whole list, including entries already decoded.
        throw DecodeError(DecodeError::Kind::type, QStringLiteral("an error entry is not an object"));
      }
      models.append(decodeEntry(entry.toObject()));
    }
    return models;
  }
  QJsonObject single = body;
  // Without a "message" the inserted value is undefined, which makes Qt remove "detail" from the
  // copy.
  single.insert(QStringLiteral("detail"), body.value(QStringLiteral("message")));
  return {ErrorModel::fromJson(single)};
}

} // namespace

int failureStatus(const ExchangeOutcome& outcome) {
  return outcome.status.value_or(400);
}

QList<ErrorModel> errorsForFailure(const ExchangeOutcome& outcome) {
  // An outcome without a failure kind is typed as unknown.
  const TransportFailure kind = outcome.failure.value_or(TransportFailure::unknown);
  const int status = failureStatus(outcome);
  const std::optional<ErrorType> type = errorTypeFor(kind, outcome.message, status);
  if (const auto body = bodyObject(outcome)) {
    try {
      QList<ErrorModel> models = decodeBody(*body);
      for (ErrorModel& model : models) {
        model = model.withType(type);
      }
      return models;
    } catch (const DecodeError&) {
      // Falls through to the client's own words.
    }
  }
  return {ErrorModel{outcome.message, std::nullopt, type, std::nullopt}};
}
