#include "core/domain/checkout_form/checkout_component_option.h"

#include "core/domain/json/json_reader.h"
#include "core/domain/json/json_writer.h"
#include "core/domain/json/text_form.h"

#include <QJsonArray>

namespace {
// The server names an icon as [style, name]; only that shape carries one. The terminal draws every icon
// in the regular style where the font has it, so the style read is not kept, and written as that one.
const QString kIconStyle = QStringLiteral("regular");

std::optional<QString> iconFromJson(const QJsonValue& value) {
  const QJsonArray pair = value.toArray();
  if (!value.isArray() || pair.size() != 2 || !pair.at(0).isString() || !pair.at(1).isString()) {
    return std::nullopt;
  }
  return pair.at(1).toString();
}

QJsonValue iconToJson(const std::optional<QString>& name) {
  return name ? QJsonValue(QJsonArray{kIconStyle, *name}) : QJsonValue();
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
      {QStringLiteral("icon"), iconToJson(icon)},
  };
}

QString CheckoutComponentOption::toString() const {
  return TextForm(QStringLiteral("CheckoutComponentOption"))
      .field(u"label", label)
      .field(u"value", value)
      .field(u"icon", icon)
      .str();
}
