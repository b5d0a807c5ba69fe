#pragma once

#include "support/kiosk_walk.h"

#include <QPoint>
#include <QString>

// Where a visitor taps on the booking demo's pages, on the 1280 x 800 screen of the walks, as the pages
// lay themselves out there (a tablet in landscape).
namespace BookingRoad {
constexpr QPoint kFirstTile{380, 272};
constexpr QPoint kSecondTile{400, 364};
constexpr QPoint kFirstDuration{400, 288};
constexpr QPoint kHostSearch{600, 256};
constexpr QPoint kFirstHost{500, 364};
constexpr QPoint kNameField{600, 246};
constexpr QPoint kRulesBox{326, 314};
constexpr QPoint kRulesLink{522, 314};
constexpr QPoint kBack{72, 60};
constexpr QPoint kHome{1047, 60};
constexpr QPoint kLeave{426, 436};
constexpr QPoint kMobileField{600, 379};
constexpr QPoint kScrolled{640, 600};
constexpr QPoint kFormsProceed{632, 305};
constexpr QPoint kPurposeField{640, 245};
constexpr QPoint kPersonalProceed{640, 380};
constexpr QPoint kPadStart{450, 520};
constexpr QPoint kSignAndAgree{640, 730};
constexpr QPoint kConfirm{800, 710};

// From the first page to the durations of the first resource's second service.
bool toTheDurations(KioskWalk& walk, const QString& shots);
// On from there to the hosts, for the first duration.
bool toTheHosts(KioskWalk& walk, const QString& shots);
} // namespace BookingRoad
