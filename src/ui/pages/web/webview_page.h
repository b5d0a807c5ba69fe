#pragma once

#include "ui/app/page_route.h"

#include <QTimer>
#include <QUrl>
#include <QWidget>

#include <memory>

class ActivityTimeout;
class AppContext;
class BaseAppBar;
class HardenedWebPage;
class HttpsOnlyInterceptor;
class QLabel;
class QStackedWidget;
class QWebEngineProfile;
class QWebEngineView;

// One web page a form's label links to, over the checkout page that opened it, titled with the link's
// text. It stays on the document it was opened with: navigations (redirects) are allowed until the
// first load has finished and refused after. A first load that fails, or has not finished within the
// bound, shows a short error instead of the spinner. Each page has a fresh off-the-record profile,
// deleted with it; the engine itself is made only when the page opens.
class WebviewPage : public QWidget {
  Q_OBJECT
public:
  enum class Mode { loading, loaded, failed };

  static QString routeName() { return QStringLiteral("WebviewPage"); }
  static PageRoute route(AppContext& app, const QString& title, const QUrl& address);

  WebviewPage(AppContext& app, const QString& title, const QUrl& address, QWidget* parent = nullptr);
  ~WebviewPage() override;

  Mode mode() const { return mode_; }
  // The parts, for the page's tests.
  BaseAppBar* appBar() const { return appBar_; }
  QWebEngineView* view() const { return view_; }
  HardenedWebPage* webPage() const { return page_; }
  QWidget* overlay() const { return overlay_; }
  QLabel* errorText() const { return error_; }
  const ActivityTimeout& activityTimeout() const { return *timeout_; }

private:
  void finishFirstLoad(bool succeeded);
  void fail();
  void apply();

  AppContext& app_;
  Mode mode_ = Mode::loading;
  // The profile holds the interceptor until it goes.
  std::unique_ptr<HttpsOnlyInterceptor> interceptor_;
  std::unique_ptr<QWebEngineProfile> profile_;
  HardenedWebPage* page_;
  QWebEngineView* view_;
  BaseAppBar* appBar_;
  QWidget* overlay_;
  QStackedWidget* overlayContent_;
  QLabel* error_;
  QTimer firstLoadBound_;
  ActivityTimeout* timeout_ = nullptr;
};
