/*
 * Builds the start page's route with the map held by the context, and recognises the start page by
 * comparing that route with the one a widget stands in.
 */
#include "ui/app/start_page.h"

#include "ui/app/app_context.h"
#include "ui/app/navigator.h"

PageRoute startPageRoute(AppContext& app, const RootPage& page) {
  return app.startPageRoutes()(app, page);
}

bool isStartPage(AppContext& app, const QWidget* widget, const std::optional<DisplayPanel>& panel,
                 const QList<Resource>& resources) {
  const RootPage start = decideRootPage(panel, resources);
  if (start.kind == RootPageKind::pairing) {
    return true;
  }
  const Navigator* navigator = app.navigator();
  // Without a navigator the answer is false.
  return navigator && navigator->shows(navigator->routeOf(widget), startPageRoute(app, start));
}
