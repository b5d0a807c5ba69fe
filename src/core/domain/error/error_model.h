#pragma once

#include "core/domain/error/error_type.h"
#include "core/domain/error/scan_meta.h"
#include "core/domain/json/record_hash.h"

#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

// One error, from the server or local. Local errors have an empty title and a type.
struct ErrorModel {
  QString title;
  std::optional<QString> detail;
  std::optional<ErrorType> type;
  std::optional<ScanMeta> scanMeta;

  bool operator==(const ErrorModel&) const = default;

  static ErrorModel local(ErrorType type) { return ErrorModel{QString(), std::nullopt, type, std::nullopt}; }
  ErrorModel withType(std::optional<ErrorType> newType) const;

  static ErrorModel fromJson(const QJsonObject& json);
  QJsonObject toJson() const;
  QString toString() const;
};

// A failure's errors as the screens need them: one general error when the server named none.
QList<ErrorModel> errorsOrGeneral(QList<ErrorModel> errors);
