#include "core/domain/checkout_form/checkout_component_option.h"

#include "core/domain/json/json_reader.h"
#include "core/domain/json/json_writer.h"
#include "core/domain/json/text_form.h"

#include <QJsonArray>

namespace {
// The server names an icon as [style, name]; only that shape carries one.
std::optional<QString> iconFromJson(const QJsonValue& value) {
  const QJsonArray pair = value.toArray();
  if (!value.isArray() || pair.size() != 2 || !pair.at(0).isString() || !pair.at(1).isString()) {
    return std::nullopt;
  }
  return pair.at(1).toString();
}
} // namespace

CheckoutComponentOption CheckoutComponentOption::fromJson(const QJsonObject& json) {
  const JsonReader r(json);
  const QString valueKey = QStringLiteral("value");
  if (r.isMissing(valueKey)) {
    JsonReader::throwTypeError(valueKey, QStringLiteral("a value"), r.value(valueKey));
  }
  return CheckoutComponentOption{
      r.requiredString(QStringLiteral("label")),
      r.value(valueKey),
      iconFromJson(r.value(QStringLiteral("icon"))),
  };
}

QJsonObject CheckoutComponentOption::toJson() const {
  return {
      {QStringLiteral("label"), label},
      {QStringLiteral("value"), value},
      {QStringLiteral("icon"), toJsonValue(icon)},
  };
}

QString CheckoutComponentOption::toString() const {
  return TextForm(QStringLiteral("CheckoutComponentOption"))
      .field(u"label", label)
      .field(u"value", value)
      .field(u"icon", icon)
      .str();
}
