/*
 * Converts a queue ticket to and from JSON; its number is kept as text, so leading zeros survive
 * reading and writing.
 */
#include "core/domain/booking/queue_ticket.h"

#include "core/domain/json/json_reader.h"
#include "core/domain/json/text_form.h"

QueueTicket QueueTicket::fromJson(const QJsonObject& json) {
  return QueueTicket{JsonReader(json).requiredString(QStringLiteral("number"))};
}

QJsonObject QueueTicket::toJson() const {
  return {{QStringLiteral("number"), number}};
}

QString QueueTicket::toString() const {
  return TextForm(QStringLiteral("QueueTicket")).field(u"number", number).str();
}
