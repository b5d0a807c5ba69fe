#pragma once

#include "state/root_page.h"
#include "ui/app/page_route.h"

class AppContext;

// The one place that maps the kind of start page to its page's route; the shell hands it to the
// context. A page that starts the booking on its own flow holder gets its own route back, so it
// pushes nothing.
PageRoute routeForStartPage(AppContext& app, const RootPage& page);
