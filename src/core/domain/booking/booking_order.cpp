/*
 * Converts a booking between JSON and its struct, and renders it as text. Reading requires the id,
 * number, status and both period dates; the code, the check-in and check-out dates and the nested
 * records are optional. JSON keys use underscores, such as "check_in_date", while the text form
 * uses the field names.
 */
#include "core/domain/booking/booking_order.h"

#include "core/domain/json/id_text.h"
#include "core/domain/json/json_reader.h"
#include "core/domain/json/json_writer.h"
#include "core/domain/json/text_form.h"

BookingOrder BookingOrder::fromJson(const QJsonObject& json) {
  const JsonReader r(json);
  // The values fill the fields in the order the header declares them. Neighbouring dates share a
  // type, so a swapped pair would compile unnoticed. A status that falls back to none loses its
  // original text, and toJson cannot restore it.
  return BookingOrder{
      requiredIdText(r, QStringLiteral("id")),
      r.requiredString(QStringLiteral("number")),
      r.optionalString(QStringLiteral("code")),
      r.requiredEnumOr<BookingStatus>(QStringLiteral("status"), BookingStatus::none),
      r.requiredDateTime(QStringLiteral("start_date")),
      r.requiredDateTime(QStringLiteral("end_date")),
      r.optionalDateTime(QStringLiteral("check_in_date")),
      r.optionalDateTime(QStringLiteral("check_out_date")),
      r.optionalRecord<Service>(QStringLiteral("service")),
      r.optionalRecord<Resource>(QStringLiteral("resource")),
      r.optionalRecord<QueueTicket>(QStringLiteral("queue_ticket")),
  };
}

QJsonObject BookingOrder::toJson() const {
  // Optionals are passed to toJsonValue even when empty, so how an absent one is written is
  // decided there.
  return {
      {QStringLiteral("id"), id},
      {QStringLiteral("number"), number},
      {QStringLiteral("code"), toJsonValue(code)},
      {QStringLiteral("status"), toJsonValue(status)},
      {QStringLiteral("start_date"), toJsonValue(startDate)},
      {QStringLiteral("end_date"), toJsonValue(endDate)},
      {QStringLiteral("check_in_date"), toJsonValue(checkInDate)},
      {QStringLiteral("check_out_date"), toJsonValue(checkOutDate)},
      {QStringLiteral("service"), toJsonValue(service)},
      {QStringLiteral("resource"), toJsonValue(resource)},
      {QStringLiteral("queue_ticket"), toJsonValue(queueTicket)},
  };
}

QString BookingOrder::toString() const {
  return TextForm(QStringLiteral("BookingOrder"))
      .field(u"id", id)
      .field(u"number", number)
      .field(u"code", code)
      .field(u"status", status)
      .field(u"startDate", startDate)
      .field(u"endDate", endDate)
      .field(u"checkInDate", checkInDate)
      .field(u"checkOutDate", checkOutDate)
      .field(u"service", service)
      .field(u"resource", resource)
      .field(u"queueTicket", queueTicket)
      .str();
}
