#include "ui/pages/start/entry_page_frame.h"

#include "state/resource/resource_details_controller.h"
#include "state/session/session_controller.h"
#include "ui/app/app_context.h"
#include "ui/app/navigator.h"
#include "ui/chrome/activity_timeout.h"
#include "ui/chrome/background_overlay.h"
#include "ui/chrome/settings_bottom_row.h"
#include "ui/kit/layout/column_scroll_area.h"
#include "ui/pages/navigation/chrome_navigation.h"
#include "ui/pages/start/start_content_width.h"
#include "ui/pages/start/start_page_failures.h"

#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// The bar's title keeps to the content's width of the window the page opens in.
AppBarOptions withContentWidth(AppContext& app, AppBarOptions bar) {
  if (const Navigator* navigator = app.navigator()) {
    bar.titleMaxWidthFactor = startContentWidthFactor(navigator->size());
  }
  return bar;
}

} // namespace

EntryPageFrame::EntryPageFrame(AppContext& app, AppBarOptions bar, QWidget* content, QWidget* parent)
    : QWidget(parent), app_(app), content_(content), appBar_(new BaseAppBar(app, withContentWidth(app, bar))),
      settingsRow_(new SettingsBottomRow(app, QMargins(0, 0, 0, 16))) {
  auto* inner = new QWidget;
  auto* column = new QVBoxLayout(inner);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  navigateOnIntents(app, *appBar_);
  navigateOnIntents(app, *settingsRow_);
  // The content stands in the middle of the space between the bar and the settings row, and scrolls
  // where it is taller.
  auto* middle = new QWidget;
  auto* centring = new QVBoxLayout(middle);
  centring->setContentsMargins(0, 0, 0, 0);
  centring->setSpacing(0);
  centring->addStretch(1);
  centring->addWidget(content_, 0, Qt::AlignHCenter);
  centring->addStretch(1);
  scroll_ = columnScrollArea(middle);
  appBar_->followScrolling(scroll_);
  column->addWidget(appBar_);
  column->addWidget(scroll_, 1);
  column->addWidget(settingsRow_);
  auto* frame = new QVBoxLayout(this);
  frame->setContentsMargins(0, 0, 0, 0);
  frame->addWidget(new BackgroundOverlay(app, false, inner));

  if (Navigator* navigator = app.navigator()) {
    inactivity_ = new ActivityTimeout(this, *navigator, app.durations().inactivityTimeout, false);
  }
  routeStartPageFailures(app, this);
  connect(app.session().get(), &SessionController::stateChanged, this, &EntryPageFrame::follow);
  connect(app.resourceDetails().get(), &ResourceDetailsController::stateChanged, this,
          &EntryPageFrame::follow);
  // The settings row asks the navigator whether this is the start page: once the page is in place.
  QTimer::singleShot(0, this, &EntryPageFrame::follow);
}

void EntryPageFrame::setLook(const Look& look) {
  look_ = look;
  fitContent();
}

void EntryPageFrame::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  fitContent();
}

void EntryPageFrame::follow() {
  const std::optional<DisplayPanel>& panel = app_.session()->state().displayPanel;
  settingsRow_->decide(panel, app_.resourceDetails()->state().resources.value_or(QList<Resource>{}));
  // Only a start screen lies below to come back to; the count begins when it does.
  const bool timesOut = panel && panel->showStartScreen;
  if (inactivity_ && timesOut != timesOut_) {
    timesOut_ = timesOut;
    inactivity_->setEnabled(timesOut);
    if (timesOut) {
      inactivity_->restart();
    }
  }
}

void EntryPageFrame::fitContent() {
  content_->setFixedWidth(
      std::max(1, static_cast<int>(width() * startContentWidthFactor(look_.screen, size()))));
}
