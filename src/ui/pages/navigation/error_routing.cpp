/*
 * Sorts a page's errors against a fixed table of error kinds and acts on the first row that
 * applies, so the order of the table decides and the order of the list does not.
 */
#include "ui/pages/navigation/error_routing.h"

#include "ui/app/app_context.h"
#include "ui/app/navigator.h"
#include "ui/kit/feedback/notification_host.h"
#include "ui/pages/status/session_error_page.h"

#include <algorithm>

namespace {

bool hasType(const QList<ErrorModel>& errors, ErrorType type) {
  return std::any_of(errors.begin(), errors.end(), [type](const ErrorModel& e) { return e.type == type; });
}

} // namespace

void handleErrorsRoute(AppContext& app, const QWidget* page, const std::optional<QList<ErrorModel>>& errors,
                       const std::function<void()>& onErrorUnhandled) {
  Navigator* navigator = app.navigator();
  if (!errors || errors->isEmpty() || !navigator) {
    return;
  }
  QWidget* route = navigator->routeOf(page);
  if (!route || !navigator->isTop(route)) {
    return;
  }
  const QString current = navigator->nameOf(route);
  const std::pair<ErrorType, PageRoute> errorPages[] = {
      {ErrorType::noInternet, SessionErrorPage::route(app, SessionErrorKind::noInternet)},
      {ErrorType::reauthenticateRequiredError,
       SessionErrorPage::route(app, SessionErrorKind::reauthenticate)},
      {ErrorType::generalError, SessionErrorPage::route(app, SessionErrorKind::generalError)},
  };
  // A row whose page is already showing is skipped, not treated as handled. With noInternet and
  // generalError in the list while the noInternet page is on top, the loop goes on and puts up the
  // general error page.
  for (const auto& [type, errorPage] : errorPages) {
    if (hasType(*errors, type) && current != errorPage.name) {
      navigator->replaceTop(errorPage);
      return;
    }
  }
  if (onErrorUnhandled) {
    onErrorUnhandled();
    return;
  }
  NotificationHost* notifications = app.notifications();
  for (const ErrorModel& error : *errors) {
    notifications->showError(error);
  }
}
