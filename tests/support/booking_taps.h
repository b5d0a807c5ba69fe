#pragma once

class ServiceSelectionPage;

// What a visitor taps on the real pages of the booking road, each tap once the page offers it.

// In booking-sequence mode: the plus of the service at `index` in the list, until the flow holds one
// unit more.
void tapPlus(ServiceSelectionPage& page, int index);
// Continue, once the selection allows it.
void tapContinue(ServiceSelectionPage& page);
