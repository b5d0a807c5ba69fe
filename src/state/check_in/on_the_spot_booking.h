#pragma once

#include "core/domain/display_panel/display_panel.h"
#include "core/domain/resource/resource.h"
#include "core/foundation/clock.h"
#include "state/resource/resource_details_state.h"

#include <QList>
#include <QString>

#include <optional>

// A visitor without a booking on a terminal that books on the spot books the panel's only bookable
// resource at once; with none or several they choose one.
std::optional<Resource> onlyBookableResource(const std::optional<DisplayPanel>& panel,
                                             const QList<Resource>& resources);

// The id of that only bookable resource when the visitor may not book it now: it is closed at the
// moment and the panel does not book outside the opening hours. Nothing while no resource list is
// loaded.
std::optional<QString> closedOnlyBookableResource(const std::optional<DisplayPanel>& panel,
                                                  const ResourceDetailsState& details, TimePoint now);
