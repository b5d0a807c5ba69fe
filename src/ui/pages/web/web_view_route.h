#pragma once

#include "ui/app/page_route.h"

class AppContext;
class QUrl;
class WebViewModule;

inline QString webViewRouteName() {
  return QStringLiteral("WebviewPage");
}

// The web view page over the page that opens it. Its module is loaded from beside the program the
// first time; when it cannot be, the route shows the page's load-failure text, and back still works.
PageRoute webViewRoute(AppContext& app, const QString& title, const QUrl& address);

// The web view module in the folder, or null (with the reason in the log) when there is none that
// loads.
WebViewModule* loadWebViewModule(const QString& folder);
