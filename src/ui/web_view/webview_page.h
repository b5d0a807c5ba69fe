#pragma once

#include "ui/pages/web/web_page_frame.h"
#include "ui/pages/web/web_view_route.h"

#include <QTimer>
#include <QUrl>

#include <memory>

class HardenedWebPage;
class HttpsOnlyInterceptor;
class QWebEngineProfile;
class QWebEngineView;

// One web page a form's label links to, over the checkout page that opened it, titled with the link's
// text. It stays on the document it was opened with: navigations (redirects) are allowed until the
// first load has finished and refused after. A first load that fails, or has not finished within the
// bound, shows a short error instead of the spinner. Each page has a fresh off-the-record profile,
// deleted with it; the engine itself is made only when the page opens, in the web view module.
class WebviewPage : public WebPageFrame {
  Q_OBJECT
public:
  static QString routeName() { return webViewRouteName(); }

  WebviewPage(AppContext& app, const QString& title, const QUrl& address, QWidget* parent = nullptr);
  ~WebviewPage() override;

  // The parts, for the page's tests.
  QWebEngineView* view() const { return view_; }
  HardenedWebPage* webPage() const { return page_; }

private:
  void finishFirstLoad(bool succeeded);
  void fail();

  // The profile holds the interceptor until it goes.
  std::unique_ptr<HttpsOnlyInterceptor> interceptor_;
  std::unique_ptr<QWebEngineProfile> profile_;
  HardenedWebPage* page_;
  QWebEngineView* view_;
  QTimer firstLoadBound_;
};
