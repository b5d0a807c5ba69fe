/*
 * Wraps a page in shared chrome: a background, an app bar, the page's own body and footer and, on
 * request, a settings row at the bottom. The frame fills the page it is given, and one column
 * inside it holds the parts. The page calls setBody() before setFooter(), because both insert at
 * fixed positions in that column. Body and footer get the current look as they arrive, and a page
 * left untouched sends the navigator back to its first route.
 */
#include "ui/pages/booking/booking_page_frame.h"

#include "state/resource/resource_details_controller.h"
#include "state/session/session_controller.h"
#include "ui/app/app_context.h"
#include "ui/app/navigator.h"
#include "ui/app/state_binding.h"
#include "ui/chrome/activity_timeout.h"
#include "ui/chrome/background_overlay.h"
#include "ui/chrome/base_app_bar.h"
#include "ui/chrome/look_keeper.h"
#include "ui/chrome/settings_bottom_row.h"
#include "ui/kit/layout/heading_visibility.h"
#include "ui/kit/selection/selection_width.h"
#include "ui/pages/navigation/chrome_navigation.h"

#include <QTimer>
#include <QVBoxLayout>

using namespace std::chrono_literals;

namespace {
constexpr auto kInactivity = 300s;

// The title takes the list's share of the width, by the window the pages show in.
AppBarOptions barOptions(const Navigator* navigator) {
  AppBarOptions bar;
  // Without a navigator there is no window to measure, and the title's width factor keeps its
  // default.
  if (navigator) {
    const QSize window = navigator->window()->size();
    bar.titleMaxWidthFactor = selectionWidthFactor(screenClassFor(window), window.width() > window.height());
  }
  bar.showBack = true;
  bar.showHome = true;
  bar.showLanguage = true;
  bar.showPrinterWarning = true;
  bar.borderOnScroll = true;
  bar.title = QString();
  bar.followsPageTitle = true;
  return bar;
}
} // namespace

BookingPageFrame::BookingPageFrame(AppContext& app, QWidget* page, bool withSettingsRow)
    : QWidget(page), app_(app), page_(page), column_(new QVBoxLayout),
      appBar_(new BaseAppBar(app, barOptions(app.navigator()))) {
  auto* content = new QWidget;
  content->setLayout(column_);
  column_->setContentsMargins(0, 0, 0, 0);
  column_->setSpacing(0);
  column_->addWidget(appBar_);
  navigateOnIntents(app, *appBar_);
  if (withSettingsRow) {
    settingsRow_ = new SettingsBottomRow(app, QMargins(0, 0, 0, 16));
    navigateOnIntents(app, *settingsRow_);
    column_->addWidget(settingsRow_);
    // The decision needs both the panel and the resources, so a change of either one makes it
    // again.
    bindState(
        this, *app.session(), [](const SessionState& state) { return state.displayPanel; },
        [this](const std::optional<DisplayPanel>&) { decideSettingsRow(); });
    bindState(
        this, *app.resourceDetails(), [](const ResourceDetailsState& state) { return state.resources; },
        [this](const std::optional<QList<Resource>>&) { decideSettingsRow(); });
    // The row asks the navigator whether the page is the start page: once the page stands in its route.
    QTimer::singleShot(0, this, &BookingPageFrame::decideSettingsRow);
  }
  auto* frame = new QVBoxLayout(page);
  frame->setContentsMargins(0, 0, 0, 0);
  frame->addWidget(this);
  auto* inside = new QVBoxLayout(this);
  inside->setContentsMargins(0, 0, 0, 0);
  inside->addWidget(new BackgroundOverlay(app, false, content));
  // Set before the constructor ends, because setBody() and setFooter() read it without a check.
  look_ = keepLook(page, *app.session(), app.icons());
  if (Navigator* navigator = app.navigator()) {
    auto* timeout = new ActivityTimeout(page, *navigator, kInactivity);
    timeout->setOnTimeout([this] {
      // Asks for the navigator again, as the one seen at construction may be gone when the time is
      // up.
      if (Navigator* stack = app_.navigator()) {
        stack->popToFirst();
      }
    });
  }
}

void BookingPageFrame::setTitle(const QString& title) {
  appBar_->setTitle(title);
}

void BookingPageFrame::setBody(QWidget* body, HeadingVisibility* heading, QAbstractScrollArea* scrolling) {
  // Position 1 is just below the app bar and above a settings row, if there is one. The stretch
  // gives the body the height the other parts leave.
  column_->insertWidget(1, body, 1);
  // The body was not there when keepLook() ran, so it is given the look by hand.
  applyLook(body, look_->look());
  appBar_->followScrolling(scrolling);
  // The signal reports changes alone, so the present state is handed over first. heading must not
  // be null.
  appBar_->setTitleVisible(heading->titleVisible());
  connect(heading, &HeadingVisibility::titleVisibleChanged, appBar_, &BaseAppBar::setTitleVisible);
}

void BookingPageFrame::setFooter(QWidget* footer) {
  // Position 2 counts on the body standing at 1; put in earlier, the footer would land below the
  // settings row.
  column_->insertWidget(2, footer);
  applyLook(footer, look_->look());
}

void BookingPageFrame::decideSettingsRow() {
  // settingsRow_ exists just for frames made with it, and the calls to this method are set up in
  // that same branch. Resources not yet loaded count as an empty list.
  settingsRow_->decide(app_.session()->state().displayPanel,
                       app_.resourceDetails()->state().resources.value_or(QList<Resource>{}));
}
