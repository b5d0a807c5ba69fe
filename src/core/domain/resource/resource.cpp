/*
 * Reads and writes a bookable resource as JSON, renders it as text, and selects the services to
 * offer for it on a terminal. The services arrive under the "services" key, are kept as
 * bookingOptions, and are filtered by getServices only when asked, so the stored list stays
 * complete.
 */
#include "core/domain/resource/resource.h"

#include "core/domain/json/id_text.h"
#include "core/domain/json/json_reader.h"
#include "core/domain/json/json_writer.h"
#include "core/domain/json/text_form.h"

#include <algorithm>

QList<Service> Resource::getServices(const QList<DisplayItem>& tiles) const {
  // Only the first tile with this resource's id counts; service ids on a later tile for the same
  // resource are ignored.
  const auto tile =
      std::find_if(tiles.begin(), tiles.end(), [this](const DisplayItem& t) { return t.resourceId == id; });
  // An absent or empty id list means no narrowing, not that nothing is offered.
  const bool narrowed = tile != tiles.end() && tile->serviceIds && !tile->serviceIds->isEmpty();
  QList<Service> offered;
  for (const auto& service : bookingOptions) {
    // When narrowed is false the test stops before touching tile, which may be the end iterator.
    // With services A, hidden B and C and tile ids C and B, only C is offered: a tile cannot bring
    // back a hidden service. If no id matches, the result is empty.
    if (!service.hidden && (!narrowed || tile->serviceIds->contains(service.id))) {
      offered.append(service);
    }
  }
  return offered;
}

Resource Resource::fromJson(const QJsonObject& json) {
  const JsonReader r(json);
  // Positions must match the struct's members. Both ids go through the id helpers instead of the
  // plain string readers, and maxQuantity is given 0 as its fallback.
  return Resource{
      requiredIdText(r, QStringLiteral("id")),
      r.optionalString(QStringLiteral("slug")),
      r.requiredString(QStringLiteral("name")),
      r.optionalString(QStringLiteral("description")),
      r.optionalString(QStringLiteral("plain_description")),
      r.listOr<Service>(QStringLiteral("services")),
      r.optionalRecord<ResourceCategory>(QStringLiteral("category")),
      r.boolOr(QStringLiteral("allow_multi_service")),
      r.intOr(QStringLiteral("max_sequence_quantity"), 0),
      r.boolOr(QStringLiteral("create_booking_sequence")),
      optionalIdText(r, QStringLiteral("parent_id")),
  };
}

QJsonObject Resource::toJson() const {
  return {
      {QStringLiteral("id"), id},
      {QStringLiteral("slug"), toJsonValue(slug)},
      {QStringLiteral("name"), name},
      {QStringLiteral("description"), toJsonValue(description)},
      {QStringLiteral("plain_description"), toJsonValue(descriptionPlain)},
      {QStringLiteral("services"), toJsonValue(bookingOptions)},
      {QStringLiteral("category"), toJsonValue(category)},
      {QStringLiteral("allow_multi_service"), allowMultiService},
      {QStringLiteral("max_sequence_quantity"), maxQuantity},
      {QStringLiteral("create_booking_sequence"), createBookingSequence},
      {QStringLiteral("parent_id"), toJsonValue(parentId)},
  };
}

QString Resource::toString() const {
  return TextForm(QStringLiteral("Resource"))
      .field(u"id", id)
      .field(u"slug", slug)
      .field(u"name", name)
      .field(u"description", description)
      .field(u"descriptionPlain", descriptionPlain)
      .field(u"bookingOptions", bookingOptions)
      .field(u"category", category)
      .field(u"allowMultiService", allowMultiService)
      .field(u"maxQuantity", maxQuantity)
      .field(u"createBookingSequence", createBookingSequence)
      .field(u"parentId", parentId)
      .str();
}
