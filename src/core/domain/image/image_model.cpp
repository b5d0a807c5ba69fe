#include "core/domain/image/image_model.h"

#include "core/domain/json/json_reader.h"
#include "core/domain/json/json_writer.h"
#include "core/domain/json/text_form.h"

#include <QRegularExpression>

#include <cmath>

namespace {
const QString kPreviewKey = QStringLiteral("preview_image_base64");

[[noreturn]] void throwFormatError(const QString& key, const QString& problem) {
  throw DecodeError(DecodeError::Kind::format, QStringLiteral("\"%1\" %2").arg(key, problem));
}

// A data-URL prefix is dropped once, at the start only; a media type such as svg+xml does not match.
std::optional<QByteArray> previewFromJson(const JsonReader& r) {
  const auto text = r.optionalString(kPreviewKey);
  if (!text) {
    return std::nullopt;
  }
  static const QRegularExpression prefix(QStringLiteral(R"(^(data:image/)(\w)+(;base64,))"));
  QString payload = *text;
  payload.remove(prefix);
  if (payload.size() % 4 != 0) {
    throwFormatError(kPreviewKey, QStringLiteral("is not base64: its length is not a multiple of four"));
  }
  // Both alphabets are accepted; the URL-safe one is mapped onto the standard one first.
  const QByteArray standard = payload.toLatin1().replace('-', '+').replace('_', '/');
  const auto decoded = QByteArray::fromBase64Encoding(standard, QByteArray::Base64Encoding |
                                                                    QByteArray::AbortOnBase64DecodingErrors);
  if (!decoded) {
    throwFormatError(kPreviewKey, QStringLiteral("is not base64"));
  }
  return *decoded;
}

// A number, or a text holding one; anything else fails.
double sizeFromJson(const JsonReader& r, const QString& key) {
  const QJsonValue value = r.value(key);
  if (value.isDouble()) {
    return value.toDouble();
  }
  if (!value.isString()) {
    JsonReader::throwTypeError(key, QStringLiteral("a number or a numeric text"), value);
  }
  bool ok = false;
  const double parsed = value.toString().trimmed().toDouble(&ok);
  // Qt also reads "nan" and "inf", which are no sizes.
  if (!ok || !std::isfinite(parsed)) {
    throwFormatError(key, QStringLiteral("is not a number: ") + value.toString());
  }
  return parsed;
}

// The shortest plain decimal that reads back to the same value, a whole value with ".0": never an
// exponent ("100000.0", not "1e+05").
QString sizeToText(double size) {
  QString text = QString::number(size, 'f', QLocale::FloatingPointShortest);
  if (!text.contains(u'.')) {
    text += QStringLiteral(".0");
  }
  return text;
}
} // namespace

ImageModel ImageModel::fromJson(const QJsonObject& json) {
  const JsonReader r(json);
  return ImageModel{
      r.requiredString(QStringLiteral("id")),         previewFromJson(r),
      r.requiredString(QStringLiteral("small_path")), r.requiredString(QStringLiteral("medium_path")),
      r.requiredString(QStringLiteral("large_path")), r.optionalString(QStringLiteral("url")),
      sizeFromJson(r, QStringLiteral("width")),       sizeFromJson(r, QStringLiteral("height")),
      r.boolOr(QStringLiteral("is_video")),
  };
}

QJsonObject ImageModel::toJson() const {
  return {
      {QStringLiteral("id"), id},
      {kPreviewKey, QString::fromLatin1(base64.value_or(QByteArray()).toBase64())},
      {QStringLiteral("small_path"), smallPath},
      {QStringLiteral("medium_path"), mediumPath},
      {QStringLiteral("large_path"), largePath},
      {QStringLiteral("url"), toJsonValue(url)},
      {QStringLiteral("width"), sizeToText(width)},
      {QStringLiteral("height"), sizeToText(height)},
      {QStringLiteral("is_video"), isVideo},
  };
}

QString ImageModel::toString() const {
  return TextForm(QStringLiteral("ImageModel"))
      .field(u"id", id)
      .field(u"base64",
             base64 ? std::optional<QString>(QStringLiteral("[%1 bytes]").arg(base64->size())) : std::nullopt)
      .field(u"smallPath", smallPath)
      .field(u"mediumPath", mediumPath)
      .field(u"largePath", largePath)
      .field(u"url", url)
      .field(u"width", width)
      .field(u"height", height)
      .field(u"isVideo", isVideo)
      .str();
}
