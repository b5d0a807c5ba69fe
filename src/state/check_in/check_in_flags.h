#pragma once

#include "core/domain/display_panel/display_panel.h"
#include "core/domain/resource/resource.h"

#include <QList>
#include <QString>

#include <optional>

// How the visitor identifies: a code held to the scanner, or an address typed into the field.
enum class CheckInInput { scannedCode, typedEmail };

// What the check-in page knows when it hands over a code or an address: the loaded resources and the
// panel's flags (false without a panel).
struct CheckInFlags {
  QList<Resource> resources;
  bool allowCheckIn = false;
  bool allowCheckout = false;
  bool allowOffSchedule = false;
  // A booking can start here: the flow's resource is a real one and a main tile of it allows booking.
  bool hasBookableTile = false;
  bool checkInAll = false;
  bool isCheckIn = true;
  // A visitor without a booking goes on to the choice of resource (the holder announces the
  // hand-over) instead of booking here.
  bool handsOverBooking = false;

  // The flags of a flow for `resourceId` on this panel, with the resources loaded for it.
  static CheckInFlags of(const std::optional<DisplayPanel>& panel, QList<Resource> resources,
                         const QString& resourceId, bool isCheckIn, CheckInInput input);
};
