#pragma once

#include "ui/app/page_route.h"

#include <optional>

class AppContext;

// The routes of the pages still to come, each a placeholder that shows its route name. A page that
// is built declares its route in its own header and leaves this list.

// Settings screens.
PageRoute settingsCodeInputPageRoute(AppContext& app, const std::optional<PageRoute>& nextRoute = std::nullopt);
PageRoute printersPageRoute(AppContext& app);
