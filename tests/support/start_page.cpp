/*
 * Runs the root page decision on the session's display panel and the loaded resources, taking an
 * empty list while none are loaded, and names the route that results.
 */
#include "support/start_page.h"

#include "state/resource/resource_details_controller.h"
#include "state/root_page.h"
#include "state/session/session_controller.h"
#include "ui/app/app_context.h"
#include "ui/app/start_page.h"

QString startPageFor(AppContext& app) {
  const QList<Resource> resources = app.resourceDetails()->state().resources.value_or(QList<Resource>{});
  return startPageRoute(app, decideRootPage(app.session()->state().displayPanel, resources)).name;
}
