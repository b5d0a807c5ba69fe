#pragma once

#include "core/domain/display_panel/display_panel.h"

#include <QList>
#include <QStringList>

// The fixture's display panel as the platform sends it, for a test to shape into the terminal it needs.
DisplayPanel fixturePanel();
// The fixture's panel open to visitors, whose start page is the welcome page; its first main tile names
// a ticket document and it offers three languages.
DisplayPanel welcomeStartPanel();
// Main tiles "w1" and "w2" for the fixture's resources "12" and "42"; those named bookable allow booking.
QList<DisplayItem> tilesFor12And42(const QStringList& bookable = {});
