/*
 * Shows an error title with a single refresh button and reloads the panel when it is pressed. The
 * kind fixed at construction selects the title, whether the reload leaves out the stored token,
 * and whether the first show starts a health check. Failures published by the session controller
 * reach showFailures, which turns them into notifications while this page is on top. Changes of
 * language, look and size all end in fitColumn, because the height of the wrapped title depends on
 * its text, its font and the column's width.
 */
#include "ui/pages/status/session_error_page.h"

#include "core/async/spawn.h"
#include "state/session/session_controller.h"
#include "ui/app/app_context.h"
#include "ui/app/navigator.h"
#include "ui/chrome/background_overlay.h"
#include "ui/chrome/base_app_bar.h"
#include "ui/chrome/look_keeper.h"
#include "ui/kit/buttons/extended_button.h"
#include "ui/kit/feedback/notification_host.h"
#include "ui/kit/feedback/status_icon.h"
#include "ui/kit/localization/retranslation.h"
#include "ui/pages/navigation/chrome_navigation.h"
#include "ui/theming/app_color_theme.h"
#include "ui/theming/app_text_theme.h"
#include "ui/theming/icon_glyphs.h"

#include <QLabel>
#include <QVBoxLayout>

namespace {

const ScreenClassChoice<double> kPortraitWidth{.fallback = 0.85, .mobile = 0.9};
const ScreenClassChoice<double> kLandscapeWidth{.fallback = 0.5, .mobile = 0.6, .terminal = 0.28};
const ScreenClassChoice<int> kIconSize{.fallback = 88, .mobile = 52, .terminal = 176};
const ScreenClassChoice<int> kGap{.fallback = 40, .mobile = 24, .terminal = 80};
// Must stay above kTitleStyle, which copies from it: constants of one file are initialized in the
// order they are defined.
const AppTextTheme kText;
const ScreenClassChoice<TextStyle> kTitleStyle{
    .fallback = kText.semibold44, .mobile = kText.semibold28, .terminal = scale(kText.semibold44)};

QString titleOf(const L10n& l10n, SessionErrorKind kind) {
  switch (kind) {
  case SessionErrorKind::noInternet:
    return l10n.noInternetTitle();
  case SessionErrorKind::reauthenticate:
    return l10n.reauthenticateTitle();
  case SessionErrorKind::generalError:
    return l10n.generalErrorTitle();
  }
  // Reached only by a value outside the enumerators; it gives such a kind the general title.
  return l10n.generalErrorTitle();
}

// A fresh live channel comes with the reload; the re-authentication asks without the stored token.
QCoro::Task<> refreshSession(std::shared_ptr<SessionController> session, bool withoutToken) {
  session->resetWebsocketService();
  // The shared pointer was passed by value and lives in the coroutine's frame, so the controller
  // stays alive across this wait even when the page is gone.
  co_await session->initDisplayPanel(withoutToken);
}

} // namespace

// Members are built in the order the header declares them, so column_ has to stay ahead of the
// icon, the title and the button that take it as their parent. It has no parent itself until the
// rows layout hands it to content.
SessionErrorPage::SessionErrorPage(AppContext& app, SessionErrorKind kind, QWidget* parent)
    : QWidget(parent), app_(app), kind_(kind), session_(app.session()), column_(new QWidget),
      icon_(new StatusIcon(IconGlyph::circleExclamation, AppColorTheme().error, std::nullopt, column_)),
      title_(new QLabel(column_)), refresh_(new ExtendedButton(ExtendedButtonType::secondary, {}, column_)) {
  AppBarOptions bar;
  bar.showPrinterWarning = true;
  bar.borderOnScroll = true;
  auto* content = new QWidget;
  auto* rows = new QVBoxLayout(content);
  rows->setContentsMargins(0, 0, 0, 0);
  auto* appBar = new BaseAppBar(app, bar, {}, content);
  navigateOnIntents(app, *appBar);
  rows->addWidget(appBar);
  rows->addStretch(1);
  rows->addWidget(column_, 0, Qt::AlignHCenter);
  // Equal stretches above and below keep the column in the middle of the space under the app bar.
  rows->addStretch(1);

  title_->setTextFormat(Qt::PlainText);
  title_->setWordWrap(true);
  title_->setAlignment(Qt::AlignCenter);
  auto* column = new QVBoxLayout(column_);
  column->setContentsMargins(0, 0, 0, 0);
  column->addWidget(icon_, 0, Qt::AlignHCenter);
  column->addWidget(title_);
  column->addWidget(refresh_, 0, Qt::AlignHCenter);

  auto* frame = new QVBoxLayout(this);
  frame->setContentsMargins(0, 0, 0, 0);
  frame->addWidget(new BackgroundOverlay(app, false, content, this));

  // Busy only while its own refresh runs: the session stays in `request` long after other operations
  // (a created settings code), and that must not lock the one way out of this page.
  refresh_->setOperation([session = session_, withoutToken = kind == SessionErrorKind::reauthenticate] {
    return refreshSession(session, withoutToken);
  });
  retranslateWith(this, [this](const L10n& l10n) {
    title_->setText(titleOf(l10n, kind_));
    refresh_->setLabel(l10n.refresh());
    fitColumn();
  });
  connect(session_.get(), &SessionController::stateChanged, this,
          [this](const SessionState&, const SessionState& current) { showFailures(current); });
  keepLook(this, *session_, app.icons());
}

PageRoute SessionErrorPage::route(AppContext& app, SessionErrorKind kind) {
  // Only a reference to app is kept, so the context must outlive the route.
  return PageRoute{routeName(kind), [&app, kind] { return new SessionErrorPage(app, kind); }};
}

void SessionErrorPage::setLook(const Look& look) {
  // Stored first, because fitColumn takes the screen class from here, also on later resizes.
  look_ = look;
  const AppColorTheme colors;
  // The circle's size is 0 as the constructor gave this icon no circle.
  icon_->setSizes(kIconSize.choose(look.screen), 0, look.icons);
  title_->setFont(kTitleStyle.choose(look.screen).font());
  QPalette palette = title_->palette();
  palette.setColor(QPalette::WindowText, look.panel.secondaryText.value_or(colors.textPrimary));
  title_->setPalette(palette);
  // The cast holds because the constructor gives column_ a QVBoxLayout; another kind of layout
  // there means a change here.
  static_cast<QVBoxLayout*>(column_->layout())->setSpacing(kGap.choose(look.screen));
  // Runs after the font is set, since the title's height is measured with it.
  fitColumn();
}

void SessionErrorPage::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Every no-internet page adds one health check; it runs on in the session after the page has gone.
  if (kind_ == SessionErrorKind::noInternet && !std::exchange(shown_, true)) {
    spawn(session_->pingUntilActive());
  }
}

void SessionErrorPage::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  fitColumn();
}

void SessionErrorPage::showFailures(const SessionState& state) {
  // A failed reload leaves the page where it is; what went wrong shows only while the page is seen.
  Navigator* navigator = app_.navigator();
  NotificationHost* notifications = app_.notifications();
  // The pointers are tested before isTop uses them. A state that passes reports each of its
  // errors, and a later failure state reports again.
  if (state.status != StateStatus::failure || !state.errors || !navigator || !notifications ||
      !navigator->isTop(navigator->routeOf(this))) {
    return;
  }
  for (const ErrorModel& error : *state.errors) {
    notifications->showError(error);
  }
}

void SessionErrorPage::fitColumn() {
  // A square page counts as portrait.
  const bool landscape = width() > height();
  const double fraction = (landscape ? kLandscapeWidth : kPortraitWidth).choose(look_.screen);
  // The fraction is cut to whole pixels: a landscape terminal 1920 wide gets 1920 * 0.28 = 537.6,
  // so 537. The lower bound of 1 covers a page that has no width yet.
  const int columnWidth = std::max(1, static_cast<int>(width() * fraction));
  column_->setFixedWidth(columnWidth);
  // The layout places the column by its hint, which knows nothing of the wrapped title's lines.
  title_->setMinimumHeight(title_->heightForWidth(columnWidth));
}
