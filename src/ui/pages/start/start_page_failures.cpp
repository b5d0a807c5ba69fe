/*
 * Watches the session and the resources for as long as the page lives and hands their errors to
 * handleErrorsRoute.
 */
#include "ui/pages/start/start_page_failures.h"

#include "state/resource/resource_details_controller.h"
#include "state/session/session_controller.h"
#include "ui/app/app_context.h"
#include "ui/pages/navigation/error_routing.h"

#include <QWidget>

void routeStartPageFailures(AppContext& app, QWidget* page) {
  // The page is the context object of both connections, so Qt drops them when it is destroyed and
  // the captured pointer is not used after that. The app is captured by reference and has to
  // outlive the page.
  QObject::connect(app.session().get(), &SessionController::stateChanged, page,
                   [&app, page](const SessionState&, const SessionState& current) {
                     if (current.status == StateStatus::failure) {
                       handleErrorsRoute(app, page, current.errors);
                     }
                   });
  QObject::connect(app.resourceDetails().get(), &ResourceDetailsController::stateChanged, page,
                   [&app, page](const ResourceDetailsState&, const ResourceDetailsState& current) {
                     if (current.status == StateStatus::failure) {
                       handleErrorsRoute(app, page, current.errors);
                     }
                   });
}
