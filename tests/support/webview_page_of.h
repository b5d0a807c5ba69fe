#pragma once

#include "ui/web_view/webview_page.h"

#include <QWidget>

// The web view page a route made, or null. The page's class lives in the web view module, which the
// route loads: a test reads the page through its header, whose accessors are all inline, and so
// needs none of the module's symbols (qobject_cast would).
inline WebviewPage* webviewPageOf(QWidget* page) {
  return page && page->inherits("WebviewPage") ? static_cast<WebviewPage*>(page) : nullptr;
}
