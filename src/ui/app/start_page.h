#pragma once

#include "core/domain/display_panel/display_panel.h"
#include "core/domain/resource/resource.h"
#include "state/root_page.h"
#include "ui/app/page_route.h"

#include <QList>

#include <functional>
#include <optional>

class AppContext;
class QWidget;

// Maps the kind of start page the state decided on to its page's route. The pages are above this
// layer: the shell, which knows them, hands the map to the context.
using StartPageRoutes = std::function<PageRoute(AppContext& app, const RootPage& page)>;

// The route of the start page the state decided on, by the shell's map.
PageRoute startPageRoute(AppContext& app, const RootPage& page);

// Whether the route `widget` stands in is the start page of the panel with the loaded resources:
// the same page in the same mode. Unpaired, every page counts as the start page.
bool isStartPage(AppContext& app, const QWidget* widget, const std::optional<DisplayPanel>& panel,
                 const QList<Resource>& resources);
