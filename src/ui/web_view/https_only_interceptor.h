#pragma once

#include <QWebEngineUrlRequestInterceptor>

// Blocks every request of a page's profile that would leave the kiosk unencrypted (plain http, ws,
// ftp, files): documents, redirects and their resources alike. Inline data stays.
class HttpsOnlyInterceptor : public QWebEngineUrlRequestInterceptor {
  Q_OBJECT
public:
  using QWebEngineUrlRequestInterceptor::QWebEngineUrlRequestInterceptor;

  void interceptRequest(QWebEngineUrlRequestInfo& info) override;
};
