/*
 * Makes a WebviewPage without a parent, so the caller must own it.
 */
#include "ui/web_view/web_view_plugin.h"

#include "ui/web_view/webview_page.h"

QWidget* WebViewPlugin::createPage(AppContext& app, const QString& title, const QUrl& address) {
  return new WebviewPage(app, title, address);
}
