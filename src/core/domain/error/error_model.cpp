#include "core/domain/error/error_model.h"

#include "core/domain/json/json_reader.h"
#include "core/domain/json/json_writer.h"
#include "core/domain/json/text_form.h"

// Works on a copy, so the original keeps its type; passing nothing clears the type in the copy.
ErrorModel ErrorModel::withType(std::optional<ErrorType> newType) const {
  ErrorModel copy = *this;
  copy.type = newType;
  return copy;
}

ErrorModel ErrorModel::fromJson(const QJsonObject& json) {
  const JsonReader r(json);
  // The values are matched to the fields by position, so this order must follow the struct's
  // declaration.
  return ErrorModel{
      r.requiredString(QStringLiteral("title")),
      r.optionalString(QStringLiteral("detail")),
      r.optionalEnum<ErrorType>(QStringLiteral("type")),
      r.optionalRecord<ScanMeta>(QStringLiteral("scanMeta")),
  };
}

QJsonObject ErrorModel::toJson() const {
  return {
      {QStringLiteral("title"), title},
      {QStringLiteral("detail"), toJsonValue(detail)},
      {QStringLiteral("type"), toJsonValue(type)},
      {QStringLiteral("scanMeta"), toJsonValue(scanMeta)},
  };
}

QString ErrorModel::toString() const {
  return TextForm(QStringLiteral("ErrorModel"))
      .field(u"title", title)
      .field(u"detail", detail)
      .field(u"type", type)
      .field(u"scanMeta", scanMeta)
      .str();
}

// Takes the list by value, so the caller's own list is unchanged and the result has at least one
// entry.
QList<ErrorModel> errorsOrGeneral(QList<ErrorModel> errors) {
  if (errors.isEmpty()) {
    errors.append(ErrorModel::local(ErrorType::generalError));
  }
  return errors;
}
