#pragma once

#include "core/domain/json/record_hash.h"

#include <QByteArray>
#include <QJsonObject>
#include <QString>

#include <optional>

// A server image (panel backgrounds and logos, organization logos) with its renditions and a small
// embedded preview shown while it loads.
struct ImageModel {
  QString id;
  std::optional<QByteArray> base64; // the preview's bytes, already decoded
  QString smallPath;
  QString mediumPath;
  QString largePath; // also the address of a video
  std::optional<QString> url;
  double width = 0;
  double height = 0;
  bool isVideo = false;

  bool operator==(const ImageModel&) const = default;

  static ImageModel fromJson(const QJsonObject& json);
  // The preview as standard base64 (an empty preview as ""), the sizes as texts ("1920.0").
  QJsonObject toJson() const;
  QString toString() const;
};
