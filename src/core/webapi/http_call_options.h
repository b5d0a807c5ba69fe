#pragma once

#include "core/webapi/query_encoding.h"

#include <QJsonValue>
#include <QString>
#include <QStringList>

#include <optional>

// The optional parts of one call, named as callers write them: {.include = ..., .withoutToken = true}.
struct HttpCallOptions {
  // Replaces the region's API base; an empty text makes the path the whole address.
  std::optional<QString> baseUrl{};
  // Sent with post, patch and put.
  std::optional<QJsonValue> body{};
  // Target file of a download.
  QString downloadFilePath{};
  // Return the member "data" of the (flattened) answer.
  bool extractData = true;
  QueryEntries filters{};
  // Relationship paths: sent as "include" and used for flattening.
  std::optional<QStringList> include{};
  bool isJsonApi = true;
  QueryEntries queryParameters{};
  bool withoutToken = false;
};
