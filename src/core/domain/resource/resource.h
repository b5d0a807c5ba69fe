#pragma once

#include "core/domain/display_panel/display_item.h"
#include "core/domain/json/record_hash.h"
#include "core/domain/resource/resource_category.h"
#include "core/domain/service/service.h"

#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

// A bookable resource with the services that can be booked on it.
struct Resource {
  using Group = ResourceCategory;

  QString id;
  std::optional<QString> slug;
  QString name;
  std::optional<QString> description;
  std::optional<QString> descriptionPlain;
  QList<Service> bookingOptions;
  std::optional<ResourceCategory> category;
  // With createBookingSequence: several services with quantities, up to maxQuantity in all.
  bool allowMultiService = false;
  qint64 maxQuantity = 0;
  bool createBookingSequence = false;
  // The parent's tile, when there is a parent, names the ticket document.
  std::optional<QString> parentId;

  bool operator==(const Resource&) const = default;

  std::optional<QString> itemName() const { return name; }
  const std::optional<ResourceCategory>& groupEntity() const { return category; }

  // The services this terminal offers: the visible ones, narrowed to the service ids of the first tile
  // for this resource when that tile names any, always in this resource's order.
  QList<Service> getServices(const QList<DisplayItem>& tiles) const;

  static Resource fromJson(const QJsonObject& json);
  QJsonObject toJson() const;
  QString toString() const;
};
