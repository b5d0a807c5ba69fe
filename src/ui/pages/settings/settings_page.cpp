/*
 * Shows the staff settings as four rows inside a settings frame. Both a language change and a
 * change of the session's panel or locale end in `apply`, which works out the values from a
 * snapshot passed to it, so the page keeps no copy of its own. Three rows push a page of their own
 * through the navigator; the last starts a coroutine that asks first and then resets the session.
 * Failures the session publishes go to the shared error routing.
 */
#include "ui/pages/settings/settings_page.h"

#include "core/async/spawn.h"
#include "state/session/session_controller.h"
#include "ui/app/app_context.h"
#include "ui/app/navigator.h"
#include "ui/app/state_binding.h"
#include "ui/chrome/look_keeper.h"
#include "ui/kit/layout/centered_column_area.h"
#include "ui/kit/localization/localization_scope.h"
#include "ui/kit/localization/retranslation.h"
#include "ui/kit/settings/settings_item_tile.h"
#include "ui/kit/widget_tasks.h"
#include "ui/modals/confirmation_dialog.h"
#include "ui/pages/settings/camera_position_page.h"
#include "ui/pages/settings/display_name_page.h"
#include "ui/pages/settings/settings_page_frame.h"
#include "ui/pages/settings/work_time_page.h"
#include "ui/theming/icon_glyphs.h"
#include "ui/utilities/date_format.h"

#include <QVBoxLayout>

namespace {

const ColumnWidths kWidths{.landscape = {.fallback = 0.7, .mobile = 0.6, .terminal = 0.28},
                           .portrait = {.fallback = 0.85, .mobile = 1.0, .terminal = 0.85}};
const ScreenClassChoice<int> kTopPadding{.fallback = 16, .mobile = 12, .terminal = 32};

// Tops up the area's padding whenever the look changes.
class SettingsList : public CenteredColumnArea {
public:
  using CenteredColumnArea::CenteredColumnArea;
  void setLook(const Look& look) override {
    CenteredColumnArea::setLook(look);
    // Set after the base class has handled the look, so this margin stands even if the base sets
    // one of its own: 12 on a mobile screen, 32 on a terminal.
    rows()->setContentsMargins(0, kTopPadding.choose(look.screen), 0, 0);
  }
};

} // namespace

// Both ends are worked out from the same `now`, so they belong to one reading of the clock. A
// single missing end blanks the whole text, as half a range is never shown.
QString workTimeText(const std::optional<DisplayPanel>& panel, const Locale& locale, TimePoint now) {
  if (!panel) {
    return {};
  }
  const std::optional<ZonedDateTime> from = panel->activeFromDate(now);
  const std::optional<ZonedDateTime> to = panel->activeToDate(now);
  if (!from || !to) {
    return {};
  }
  return DateFormat(QStringLiteral("Hm"), locale).formatRange(*from, *to);
}

PageRoute SettingsPage::route(AppContext& app) {
  // The factory holds the context by reference, so the context has to outlive the route; the page
  // itself is built only when the factory is called.
  return PageRoute{routeName(), [&app] { return new SettingsPage(app); }};
}

SettingsPage::SettingsPage(AppContext& app, QWidget* parent)
    : QWidget(parent), app_(app), frame_(new SettingsPageFrame(app, {}, this)),
      displayName_(new SettingsItemTile(IconGlyph::handsClapping, true)),
      workTime_(new SettingsItemTile(IconGlyph::clock, true)),
      camera_(new SettingsItemTile(IconGlyph::camera, true)),
      reset_(new SettingsItemTile(IconGlyph::arrowRotateRight, false)) {
  auto* list = new SettingsList(kWidths);
  // The order in this list is the order on screen.
  for (SettingsItemTile* row : {displayName_, workTime_, camera_, reset_}) {
    list->rows()->addWidget(row);
  }
  frame_->setContent(list);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(frame_);

  // Makes a click handler for a page whose `route` takes nothing but the context. The handler
  // copies the function pointer, so it outlives this constructor, and looks the navigator up at
  // each tap: without one the tap does nothing.
  const auto pushing = [this](PageRoute (*target)(AppContext&)) {
    return [this, target] {
      if (Navigator* navigator = app_.navigator()) {
        navigator->push(target(app_));
      }
    };
  };
  connect(displayName_, &QAbstractButton::clicked, this, pushing(&DisplayNamePage::route));
  connect(workTime_, &QAbstractButton::clicked, this, pushing(&WorkTimePage::route));
  connect(camera_, &QAbstractButton::clicked, this, pushing(&CameraPositionPage::route));
  connect(reset_, &QAbstractButton::clicked, this, [this] { spawn(resetDisplay()); });

  // Titles are not the only translated texts: the camera's value is too, so `apply` has to run
  // again here, with the state read afresh from the session. The reset row's value is a fixed word
  // and is therefore set here and not in `apply`.
  retranslateWith(this, [this](const L10n& l10n) {
    frame_->setTitle(l10n.settings());
    displayName_->setTitle(l10n.displayName());
    workTime_->setTitle(l10n.workTime());
    camera_->setTitle(l10n.cameraLocation());
    reset_->setTitle(l10n.resetDisplay());
    reset_->setValue(l10n.reset());
    apply(Shown{app_.session()->state().displayPanel, app_.session()->state().locale});
  });
  bindState(
      this, *app.session(),
      [](const SessionState& state) {
        return Shown{state.displayPanel, state.locale};
      },
      [this](const Shown& shown) { apply(shown); });
  routeSessionFailures(app, this);
  looks_ = keepLook(this, *app.session(), app.icons());
}

void SettingsPage::apply(const Shown& shown) {
  const L10n l10n = l10nOf(this);
  const std::optional<DisplayPanel>& panel = shown.panel;
  displayName_->setValue(panel ? std::optional(panel->name) : std::nullopt);
  workTime_->setValue(workTimeText(panel, shown.locale, app_.clock().now()));
  const std::optional<DisplayScannerPosition> position = panel ? panel->scannerPosition : std::nullopt;
  // No panel and a panel without a scanner position read the same: "no scanner".
  camera_->setValue(position ? localize(*position, l10n) : l10n.noScanner());
  // The reset is offered only while the panel has an organization; without a panel the row is
  // hidden as well.
  reset_->setVisible(panel && panel->organization);
}

QCoro::Task<> SettingsPage::resetDisplay() {
  Navigator* navigator = app_.navigator();
  // One reset at a time: taps while the question is open or the reset runs are ignored.
  if (resetting_ || !navigator) {
    co_return;
  }
  // Set before the first wait, so a second tap already finds it. Both waits are tied to the page
  // by `whileAlive`, because the code after them touches its members. A declined question skips
  // the reset but still clears the flag, so the row can be tapped again.
  resetting_ = true;
  const bool confirmed = co_await whileAlive(
      this, ConfirmationDialog::show(*navigator, looks_->look(), L10nTextKey::resetDisplayConfirmationTitle,
                                     L10nTextKey::resetDisplayConfirmationSubtitle, L10nTextKey::reset));
  if (confirmed) {
    co_await whileAlive(this, app_.session()->reset());
  }
  resetting_ = false;
}
