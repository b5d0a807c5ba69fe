/*
 * Shows one web address in a web engine view under an app bar, with a spinner or an error laid
 * over it. The mode leaves loading once, through finishFirstLoad or fail, and both ignore calls
 * after that. Three things can end the wait: the engine's loadFinished, the firstLoadBound_ timer,
 * and an address refused before it is loaded. Each way out closes the page's navigations and calls
 * apply, which shows or hides the overlay to match the mode.
 */
#include "ui/pages/web/webview_page.h"

#include "ui/app/app_context.h"
#include "ui/app/navigator.h"
#include "ui/chrome/activity_timeout.h"
#include "ui/chrome/background_overlay.h"
#include "ui/chrome/base_app_bar.h"
#include "ui/chrome/look_keeper.h"
#include "ui/kit/buttons/extended_button.h"
#include "ui/kit/feedback/loading_indicator.h"
#include "ui/kit/localization/localization_scope.h"
#include "ui/kit/localization/retranslation.h"
#include "ui/kit/text/label_style.h"
#include "ui/pages/navigation/chrome_navigation.h"
#include "ui/pages/web/hardened_web_page.h"
#include "ui/pages/web/https_only_interceptor.h"
#include "ui/theming/app_color_theme.h"
#include "ui/theming/app_text_theme.h"

#include "core/services/platform/freed_memory.h"
#include "state/session/session_controller.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QLabel>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <QWebEngineProfile>
#include <QWebEngineView>

using namespace std::chrono_literals;

namespace {

constexpr int kErrorMargin = 24;
// How long the engine takes to tear down a closed page's parts.
constexpr auto kEngineTeardown = 2s;

AppBarOptions barOptions(const QString& title) {
  AppBarOptions options;
  options.showBack = true;
  options.showPrinterWarning = true;
  options.borderOnScroll = true;
  options.title = title;
  // The page has no heading of its own: the bar shows the title on every screen class.
  options.followsPageTitle = true;
  return options;
}

} // namespace

PageRoute WebviewPage::route(AppContext& app, const QString& title, const QUrl& address) {
  return PageRoute{routeName(), [&app, title, address] { return new WebviewPage(app, title, address); }};
}

// Members are initialised in the order of their declaration, so the profile exists by the time
// page_ is built on it.
WebviewPage::WebviewPage(AppContext& app, const QString& title, const QUrl& address, QWidget* parent)
    : QWidget(parent), app_(app), interceptor_(std::make_unique<HttpsOnlyInterceptor>()),
      profile_(std::make_unique<QWebEngineProfile>()), page_(new HardenedWebPage(profile_.get(), this)),
      view_(new QWebEngineView), appBar_(new BaseAppBar(app, barOptions(title))), overlay_(nullptr),
      overlayContent_(new QStackedWidget), error_(plainLabel(nullptr)) {
  // Set before the load at the end of the constructor, so that the first request passes through
  // the interceptor too.
  profile_->setUrlRequestInterceptor(interceptor_.get());
  // The cache and the cookies are kept in memory, so neither outlives the profile.
  profile_->setHttpCacheType(QWebEngineProfile::MemoryHttpCache);
  profile_->setPersistentCookiesPolicy(QWebEngineProfile::NoPersistentCookies);
  view_->setPage(page_);
  view_->setContextMenuPolicy(Qt::NoContextMenu);
  appBar_->setTitleVisible(false);
  connect(appBar_, &BaseAppBar::printersRequested, this, [this] { openPrinters(app_); });
  // Back takes the page out wherever it stands.
  connect(appBar_, &BaseAppBar::backRequested, this, [this] {
    if (Navigator* navigator = app_.navigator()) {
      if (QWidget* route = navigator->routeOf(this)) {
        navigator->remove(route);
      }
    }
  });

  // apply picks these by index: 0 is the spinner, 1 the error.
  overlayContent_->addWidget(new LoadingIndicator);
  error_->setContentsMargins(kErrorMargin, kErrorMargin, kErrorMargin, kErrorMargin);
  overlayContent_->addWidget(error_);
  auto* centred = new QWidget;
  auto* centring = new QVBoxLayout(centred);
  centring->addWidget(overlayContent_, 0, Qt::AlignCenter);
  overlay_ = new BackgroundOverlay(app, false, centred);

  auto* area = new QWidget;
  auto* stack = new QGridLayout(area);
  stack->setContentsMargins(0, 0, 0, 0);
  stack->addWidget(view_, 0, 0);
  // The view and the overlay share one cell. The overlay is added second and so lies above the
  // view, covering it until apply hides it.
  stack->addWidget(overlay_, 0, 0);
  auto* content = new QWidget;
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(appBar_);
  column->addWidget(area, 1);
  auto* frame = new QVBoxLayout(this);
  frame->setContentsMargins(0, 0, 0, 0);
  frame->addWidget(new BackgroundOverlay(app, false, content));

  if (Navigator* navigator = app_.navigator()) {
    // Without an action of its own, the timeout closes this page only.
    timeout_ = new ActivityTimeout(this, *navigator, app_.durations().inactivityTimeout);
  }
  retranslateWith(this, [this](const L10n& l10n) { error_->setText(l10n.generalErrorTitle()); });
  connect(app_.session().get(), &SessionController::stateChanged, this, [this] { apply(); });
  keepLook(this, *app_.session(), app_.icons());

  // Connected before the load starts, so that its result cannot be missed.
  connect(page_, &QWebEnginePage::loadFinished, this, &WebviewPage::finishFirstLoad);
  firstLoadBound_.setSingleShot(true);
  connect(&firstLoadBound_, &QTimer::timeout, this, &WebviewPage::fail);
  apply();
  // A refused address never reaches the engine: the mode is failed before the page is first shown,
  // and the timer is not started.
  if (!isSecureWebAddress(address)) {
    fail();
    return;
  }
  firstLoadBound_.start(app_.durations().webPageFirstLoad);
  page_->load(address);
}

WebviewPage::~WebviewPage() {
  // The engine's page goes before its profile, and the view before its page.
  delete view_;
  // Deleted by hand although this widget is its parent: the base class deletes children only after
  // the members are gone, and by then the profile would have been destroyed under the page.
  delete page_;
  // Once the engine has let go of the page, what it freed goes back to the system: measured over 20
  // openings, the program otherwise kept most of a megabyte of each.
  QTimer::singleShot(kEngineTeardown, QCoreApplication::instance(), &returnFreedMemoryToTheSystem);
}

// Only the first result counts. If the timer fires first, fail sets the mode to failed, and a
// loadFinished(true) that arrives later returns at the check below, so the error stays.
void WebviewPage::finishFirstLoad(bool succeeded) {
  if (mode_ != Mode::loading) {
    return;
  }
  if (!succeeded) {
    fail();
    return;
  }
  // Otherwise the timer would still fire over a page that has loaded.
  firstLoadBound_.stop();
  page_->closeNavigations();
  mode_ = Mode::loaded;
  apply();
}

// Reached from the timer, from a failed load and from the constructor, so it cannot assume that
// the timer is running or that a load has begun. Stopping either when idle does no harm.
void WebviewPage::fail() {
  if (mode_ != Mode::loading) {
    return;
  }
  firstLoadBound_.stop();
  page_->closeNavigations();
  // After a timeout the load may still be under way behind the error, so it is ended here.
  page_->triggerAction(QWebEnginePage::Stop);
  mode_ = Mode::failed;
  apply();
}

void WebviewPage::apply() {
  overlay_->setVisible(mode_ != Mode::loaded);
  // For loaded the index is 0 as well, which does not show because the overlay is hidden.
  overlayContent_->setCurrentIndex(mode_ == Mode::failed ? 1 : 0);
  const AppTextTheme texts;
  const std::optional<DisplayPanel>& panel = app_.session()->state().displayPanel;
  styleLabel(error_, forScreen(texts.semibold24, texts.semibold20, screenClassFor(size())),
             PanelColors::of(panel).secondaryText.value_or(AppColorTheme().textPrimary));
}

// The error's font depends on the screen class of the new size, so the style is worked out again.
void WebviewPage::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  apply();
}
