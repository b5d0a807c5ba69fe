#pragma once

#include "core/domain/booking/booking_status.h"
#include "core/domain/booking/queue_ticket.h"
#include "core/domain/json/record_hash.h"
#include "core/domain/resource/resource.h"
#include "core/domain/service/service.h"
#include "core/domain/time/date_time.h"

#include <QJsonObject>
#include <QString>

#include <optional>

// One booking. Its number is public (the ticket address); its code is what a check-in posts as a scan.
struct BookingOrder {
  QString id;
  QString number;
  std::optional<QString> code;
  BookingStatus status = BookingStatus::none;
  DateTime startDate;
  DateTime endDate;
  std::optional<DateTime> checkInDate;
  std::optional<DateTime> checkOutDate;
  std::optional<Service> service;
  std::optional<Resource> resource;
  std::optional<QueueTicket> queueTicket;

  bool operator==(const BookingOrder&) const = default;

  static BookingOrder fromJson(const QJsonObject& json);
  QJsonObject toJson() const;
  QString toString() const;
};
