#pragma once

#include "core/domain/error/error_model.h"

#include <QList>

#include <functional>
#include <optional>

class AppContext;
class QWidget;

// Turns a page's errors into an error page or notifications, through the shell's navigator. Nothing happens
// for no errors or when the page is not the route on top (something covers it). No internet, a needed
// re-authentication and a general error each replace the top route with their page, in that order of
// precedence, unless the page is already that error page; what is left goes to `onErrorUnhandled`, or else
// every error is shown as a notification in list order.
void handleErrorsRoute(AppContext& app, const QWidget* page, const std::optional<QList<ErrorModel>>& errors,
                       const std::function<void()>& onErrorUnhandled = {});
