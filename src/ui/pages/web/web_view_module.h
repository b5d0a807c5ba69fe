#pragma once

#include <QtPlugin>

class AppContext;
class QString;
class QUrl;
class QWidget;

// What the program's web view module gives: the web view page. It lives in a module of its own so
// that the web engine's libraries, and the graphics contexts they make, load only when a visitor
// first opens a web page.
class WebViewModule {
public:
  virtual ~WebViewModule() = default;
  virtual QWidget* createPage(AppContext& app, const QString& title, const QUrl& address) = 0;
};

#define KIOSK_WEB_VIEW_MODULE_IID "kiosk.WebViewModule/1"
Q_DECLARE_INTERFACE(WebViewModule, KIOSK_WEB_VIEW_MODULE_IID)
