#pragma once

#include "core/domain/checkout_form/checkout_component.h"
#include "core/domain/resource/resource.h"
#include "ui/app/page_route.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

class AppContext;
class CheckInController;

// The routes of the pages still to come, each a placeholder that shows its route name. A page that
// is built declares its route in its own header and leaves this list.

// Visitor screens.
// The checkout chain's pages, on the flow's holder; a page about one component of the form gets it,
// and the pages that add to the skip list get the list so far.

// Settings screens.
PageRoute settingsCodeInputPageRoute(AppContext& app, const std::optional<PageRoute>& nextRoute = std::nullopt);
PageRoute printersPageRoute(AppContext& app);
