/*
 * Reads, writes and prints a service group. Both the id and the name are required on reading, so
 * toJson writes them directly, with no case for an absent value.
 */
#include "core/domain/service/service_group.h"

#include "core/domain/json/json_reader.h"
#include "core/domain/json/text_form.h"

ServiceGroup ServiceGroup::fromJson(const QJsonObject& json) {
  const JsonReader r(json);
  return ServiceGroup{r.requiredString(QStringLiteral("id")), r.requiredString(QStringLiteral("name"))};
}

QJsonObject ServiceGroup::toJson() const {
  return {{QStringLiteral("id"), id}, {QStringLiteral("name"), name}};
}

QString ServiceGroup::toString() const {
  return TextForm(QStringLiteral("ServiceGroup")).field(u"id", id).field(u"name", name).str();
}
