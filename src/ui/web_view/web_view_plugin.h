#pragma once

#include "ui/pages/web/web_view_module.h"

#include <QObject>

// The root object of the web view module, through which the program makes its web view pages.
class WebViewPlugin : public QObject, public WebViewModule {
  Q_OBJECT
  Q_PLUGIN_METADATA(IID KIOSK_WEB_VIEW_MODULE_IID)
  Q_INTERFACES(WebViewModule)
public:
  QWidget* createPage(AppContext& app, const QString& title, const QUrl& address) override;
};
