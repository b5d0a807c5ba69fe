#pragma once

#include "core/domain/display_panel/display_panel.h"

#include <QList>
#include <QString>

#include <chrono>

class FakePlatform;
class FakePlatformServer;

// A main tile of a booking terminal for the resource.
DisplayItem bookingTile(const QString& resourceId, bool allowBooking = true);
// A terminal that books on the spot with the given main tiles and no secondary ones: on the cart
// road, or at once for anonymous visitors.
DisplayPanel bookingPanel(const QList<DisplayItem>& tiles, bool anonymous = false);
// The platform's free times: a start half an hour from now, and one end after each duration.
void offerDurations(FakePlatformServer& server, const QList<std::chrono::seconds>& durations,
                    std::chrono::milliseconds delay = {});
// Resource 12 offers a second service, "Full day" (id 8), after the fixture's own.
void addFullDayService(FakePlatform& platform);
