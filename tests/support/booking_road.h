#pragma once

#include "support/kiosk_walk.h"

#include <QColor>
#include <QString>

// The booking demo's road, as a visitor walks it on the pages of the real program.
namespace BookingRoad {

// The booking demo's accent, in which the forms page draws the links of a checkbox's label.
const QColor kLinkColour(0x1E, 0x88, 0xE5);

// A checkbox of the forms page: its box and its label are both named by the label's text, the box
// first.
inline Control tickBox(const QString& label) {
  return {label};
}
inline Control checkboxLabel(const QString& label) {
  return {label, {}, 1};
}

// From the first page to the durations of Studio's "Talk with a host".
bool toTheDurations(KioskWalk& walk, const QString& shots);
// On from there to the hosts, for half an hour.
bool toTheHosts(KioskWalk& walk, const QString& shots);

} // namespace BookingRoad
