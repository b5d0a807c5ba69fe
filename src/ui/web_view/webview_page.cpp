#include "ui/web_view/webview_page.h"

#include "ui/app/app_context.h"
#include "ui/web_view/hardened_web_page.h"
#include "ui/web_view/https_only_interceptor.h"

#include "core/services/platform/freed_memory.h"

#include <QCoreApplication>
#include <QTimer>
#include <QWebEngineProfile>
#include <QWebEngineView>

using namespace std::chrono_literals;

namespace {

// How long the engine takes to tear down a closed page's parts.
constexpr auto kEngineTeardown = 2s;

} // namespace

WebviewPage::WebviewPage(AppContext& app, const QString& title, const QUrl& address, QWidget* parent)
    : WebPageFrame(app, title, parent), interceptor_(std::make_unique<HttpsOnlyInterceptor>()),
      profile_(std::make_unique<QWebEngineProfile>()), page_(new HardenedWebPage(profile_.get(), this)),
      view_(new QWebEngineView) {
  profile_->setUrlRequestInterceptor(interceptor_.get());
  profile_->setHttpCacheType(QWebEngineProfile::MemoryHttpCache);
  profile_->setPersistentCookiesPolicy(QWebEngineProfile::NoPersistentCookies);
  view_->setPage(page_);
  view_->setContextMenuPolicy(Qt::NoContextMenu);
  setContent(view_);

  connect(page_, &QWebEnginePage::loadFinished, this, &WebviewPage::finishFirstLoad);
  firstLoadBound_.setSingleShot(true);
  connect(&firstLoadBound_, &QTimer::timeout, this, &WebviewPage::fail);
  if (!isSecureWebAddress(address)) {
    fail();
    return;
  }
  firstLoadBound_.start(app.durations().webPageFirstLoad);
  page_->load(address);
}

WebviewPage::~WebviewPage() {
  // The engine's page goes before its profile, and the view before its page.
  delete view_;
  delete page_;
  // Once the engine has let go of the page, what it freed goes back to the system: measured over 20
  // openings, the program otherwise kept most of a megabyte of each.
  QTimer::singleShot(kEngineTeardown, QCoreApplication::instance(), &returnFreedMemoryToTheSystem);
}

void WebviewPage::finishFirstLoad(bool succeeded) {
  if (mode() != Mode::loading) {
    return;
  }
  if (!succeeded) {
    fail();
    return;
  }
  firstLoadBound_.stop();
  page_->closeNavigations();
  setMode(Mode::loaded);
}

void WebviewPage::fail() {
  if (mode() != Mode::loading) {
    return;
  }
  firstLoadBound_.stop();
  page_->closeNavigations();
  page_->triggerAction(QWebEnginePage::Stop);
  setMode(Mode::failed);
}
