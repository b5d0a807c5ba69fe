#pragma once

#include "core/domain/booking/booking_order.h"
#include "core/domain/error/scan_meta.h"
#include "core/domain/json/record_hash.h"
#include "core/domain/scan/scan_status.h"
#include "core/domain/scan/scan_type.h"

#include <QJsonObject>
#include <QString>

#include <optional>

// The server's answer to a posted scan: the verdict and the scanned booking.
struct ScanResult {
  ScanType scanType = ScanType::checkIn;
  ScanStatus status = ScanStatus::invalid;
  BookingOrder scannable;
  // Details of a refused scan.
  std::optional<ScanMeta> meta;

  bool operator==(const ScanResult&) const = default;

  static ScanResult fromJson(const QJsonObject& json);
  QJsonObject toJson() const;
  QString toString() const;
};
