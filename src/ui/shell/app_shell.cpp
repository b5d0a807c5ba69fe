#include "ui/shell/app_shell.h"

#include "core/async/spawn.h"
#include "core/foundation/logging.h"
#include "l10n/l10n.h"
#include "state/resource/resource_details_controller.h"
#include "state/root_page.h"
#include "state/session/session_controller.h"
#include "ui/app/app_context.h"
#include "ui/app/navigator.h"
#include "ui/app/start_page.h"
#include "ui/app/state_binding.h"
#include "ui/kit/feedback/notification_host.h"
#include "ui/kit/localization/localization_scope.h"
#include "ui/kit/localization/retranslation.h"
#include "ui/kit/widget_tasks.h"
#include "ui/pages/pairing/pairing_page.h"
#include "ui/pages/status/session_error_page.h"
#include "ui/shell/start_page_routes.h"
#include "ui/shell/start_up_notice.h"

#include <QCoreApplication>
#include <QResizeEvent>

#include <algorithm>
#include <tuple>

namespace {

// What of a panel decides its start page apart from the loaded resources. The organization is
// among it: when an operator attaches one, the pairing page gives way to the start page.
auto startPageFlags(const DisplayPanel& panel) {
  return std::make_tuple(panel.id, panel.allowAnonymousBooking, panel.allowDisplayBooking(),
                         panel.allowCheckIn, panel.closed, panel.allowCheckout, panel.showStartScreen,
                         panel.organization.has_value());
}

bool startPageMayHaveChanged(const std::optional<DisplayPanel>& previous,
                             const std::optional<DisplayPanel>& current) {
  return current && (!previous || startPageFlags(*previous) != startPageFlags(*current));
}

bool isErrorPage(const QString& routeName) {
  const SessionErrorKind kinds[] = {SessionErrorKind::noInternet, SessionErrorKind::reauthenticate,
                                    SessionErrorKind::generalError};
  return std::any_of(std::begin(kinds), std::end(kinds), [&routeName](SessionErrorKind kind) {
    return SessionErrorPage::routeName(kind) == routeName;
  });
}

// Compared as collections: order does not matter, repetitions do.
bool sameIds(QStringList a, QStringList b) {
  std::sort(a.begin(), a.end());
  std::sort(b.begin(), b.end());
  return a == b;
}

qsizetype countOf(const std::optional<QList<Resource>>& resources) {
  // No list and an empty list differ.
  return resources ? resources->size() : -1;
}

bool movesTheTerminal(StateStatus status) {
  return status != StateStatus::request && status != StateStatus::failure;
}

bool firstResourcesFailed(const ResourceDetailsState& previous, const ResourceDetailsState& current) {
  return !current.resources && current.status == StateStatus::failure &&
         previous.status != StateStatus::failure;
}

} // namespace

AppShell::AppShell(AppContext& context, QWidget* parent)
    : QWidget(parent), context_(context), session_(context.session()),
      texts_(new LocalizationScope(session_->state().locale, QCoreApplication::instance())),
      resourceDetails_(context.resourceDetails()), navigator_(new Navigator(this)),
      notifications_(new NotificationHost(this)), splash_(new StartUpNotice(QString(), this)) {
  // Bound before any page is, so that a page that applies a new session state reads its new texts.
  bindState(
      this, *session_, [](const SessionState& state) { return state.locale; },
      [this](const Locale& locale) { texts_->setLocale(locale); });
  StartUpNotice* splash = splash_;
  retranslateWith(splash, [splash](const L10n& l10n) { splash->setText(l10n.appName()); });
  // The printer holder picks its printer now, not at the first ticket.
  context.printer();
  // The fonts are registered before the first page is drawn.
  context.icons();
  CrashReporter& crashReporter = context.crashReporter();
  connect(navigator_, &Navigator::navigated, this,
          [this, &crashReporter](const QString& action, const QString& name) {
            crashReporter.addBreadcrumb(QStringLiteral("navigation"), action + QLatin1Char(' ') + name);
            // The log of an unattended terminal tells what it showed when.
            qCInfo(lcUi).noquote() << "navigation:" << action << name << "- on top:" << navigator_->topName();
          });
  // Before the first page, which may reach for the navigator as it is built.
  context.attachShell(*navigator_, *notifications_, routeForStartPage);
  const PageRoute first = PairingPage::route(context);
  navigator_->push(first.build(), kFirstRouteName, first.kind);
  splash_->raise();

  connect(session_.get(), &SessionController::stateChanged, this, &AppShell::onSessionChanged);
  connect(resourceDetails_.get(), &ResourceDetailsController::stateChanged, this,
          &AppShell::onResourcesChanged);
}

AppShell::~AppShell() {
  delete texts_;
}

bool AppShell::isSplashShown() const {
  return splash_ != nullptr;
}

void AppShell::start() {
  spawn(initializeSession());
}

QCoro::Task<> AppShell::initializeSession() {
  co_await whileAlive(this, session_->initialize(), [this] {
    if (splash_) {
      splash_->deleteLater();
      splash_ = nullptr;
    }
  });
}

void AppShell::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  navigator_->setGeometry(rect());
  if (splash_) {
    splash_->setGeometry(rect());
  }
}

void AppShell::onSessionChanged(const SessionState& previous, const SessionState& current) {
  if (current.status == StateStatus::success &&
      (isErrorPage(navigator_->topName()) ||
       startPageMayHaveChanged(previous.displayPanel, current.displayPanel))) {
    navigate(current, resourceDetails_->state());
  }
  // A new language names the resources anew; new tiles name other resources.
  if (previous.locale != current.locale || !sameIds(previous.allIds(), current.allIds())) {
    reloadResources(current);
  }
}

void AppShell::onResourcesChanged(const ResourceDetailsState& previous, const ResourceDetailsState& current) {
  // A first load that failed ends the wait for it: the start page is decided without resources.
  if ((movesTheTerminal(current.status) && countOf(previous.resources) != countOf(current.resources)) ||
      firstResourcesFailed(previous, current)) {
    navigate(session_->state(), current);
  }
}

void AppShell::navigate(const SessionState& session, const ResourceDetailsState& resources) {
  // The page in front stays until the first resources are in; the shell decides once they are.
  if (!movesTheTerminal(session.status) || awaitsFirstResources(session.displayPanel, resources)) {
    return;
  }
  const PageRoute route = startPageRoute(
      context_, decideRootPage(session.displayPanel, resources.resources.value_or(QList<Resource>{})));
  // The check-in page checks in or out under one name: the mode counts too.
  if (navigator_->shows(navigator_->topPage(), route)) {
    return;
  }
  navigator_->replaceTopPage(route);
}

void AppShell::reloadResources(const SessionState& session) {
  if (loadsResources(session.displayPanel)) {
    spawn(resourceDetails_->fetchResourceDetails(session.allIds()));
  }
}
