/*
 * Shows the server regions as rows of a drop-down and passes the chosen one to the session. A
 * cloud row calls changeRegion() directly; the custom row first awaits a dialog for the host and
 * then takes the same path. The check mark is not set by the tap: it follows the session's state,
 * through the binding made in the constructor. Both coroutines wait through whileAlive, so they
 * end at that point if the overlay is destroyed meanwhile.
 */
#include "ui/modals/data_host_region_selection_overlay.h"

#include "core/async/spawn.h"
#include "state/session/session_controller.h"
#include "ui/app/app_context.h"
#include "ui/app/navigator.h"
#include "ui/app/state_binding.h"
#include "ui/kit/buttons/drop_down_row.h"
#include "ui/kit/localization/localization_scope.h"
#include "ui/kit/widget_tasks.h"
#include "ui/modals/custom_host_region_input.h"
#include "ui/theming/app_color_theme.h"
#include "ui/theming/icon_glyphs.h"

#include <QVBoxLayout>

namespace {

constexpr int kLeftMargin = 24;
// The order here is both the order of the rows on screen and the index by which rowOf() finds
// them.
const QList<DataHostRegion> kRegions{DataHostRegion::euCloud, DataHostRegion::euPlusCloud,
                                     DataHostRegion::custom};

const ScreenClassChoice<int> kVerticalPadding{.fallback = 12, .terminal = 24};
const ScreenClassChoice<int> kBoxWidth{.fallback = 300, .mobile = 200, .terminal = 600};

// Every class but the phone's is wider than its box; a phone window may be narrower.
int boxWidth(std::optional<ScreenClass> screen, int windowWidth) {
  // With a mobile box of 200 and a window of 180, the box is 180 wide.
  return std::min(kBoxWidth.choose(screen), windowWidth);
}

} // namespace

QCoro::Task<> DataHostRegionSelectionOverlay::show(AppContext& app, const Look& look, int top, int right,
                                                   std::chrono::milliseconds untouched) {
  Navigator* navigator = app.navigator();
  // Without a navigator there is nothing to show the overlay on, so the call ends at once as if it
  // had been closed.
  if (!navigator) {
    co_return;
  }
  auto* overlay = new DataHostRegionSelectionOverlay(app, look, top, right, untouched);
  co_await navigator->pushForResult<bool>(overlay, routeName(), RouteKind::overlay);
}

DataHostRegionSelectionOverlay::DataHostRegionSelectionOverlay(AppContext& app, const Look& look, int top,
                                                               int right, std::chrono::milliseconds untouched)
    : DropDownRoute(*app.navigator(), look, untouched), app_(app), top_(top), right_(right) {
  for (const DataHostRegion region : kRegions) {
    auto* row = new DropDownRow(rows()->parentWidget());
    rows()->addWidget(row);
    rows_ << row;
    if (region == DataHostRegion::custom) {
      QObject::connect(row, &QAbstractButton::clicked, this, [this] { spawn(askForCustomHost()); });
    } else {
      // Also the region in use: choosing it again pairs anew there.
      QObject::connect(row, &QAbstractButton::clicked, this, [this, region] {
        spawn(changeRegion(DataHostRegionWrapper{region, std::nullopt}));
      });
    }
  }
  // Watches just the region part of the session's state, and moves the check mark when that
  // changes.
  bindState(
      this, *app.session(), [](const SessionState& state) { return state.dataHostRegion; },
      [this](const DataHostRegionWrapper&) { markCurrent(); });
  retext();
  restyle();
}

DropDownRow* DataHostRegionSelectionOverlay::rowOf(DataHostRegion region) const {
  // The region must be one of kRegions: for another, indexOf() gives -1, which is no valid index
  // for at().
  return rows_.at(kRegions.indexOf(region));
}

QRect DataHostRegionSelectionOverlay::boxGeometry(int wantedHeight) const {
  return topRightInside(QMargins(kLeftMargin, top_, right_, 0), boxWidth(look().screen, width()),
                        wantedHeight);
}

void DataHostRegionSelectionOverlay::restyle() {
  const DropDownRowMetrics metrics = topBarRowMetrics(QColor(Qt::black));
  for (DropDownRow* row : std::as_const(rows_)) {
    row->setMetrics(metrics);
  }
  // The colour of the check mark comes from the look, so the marks are set again with each
  // restyle.
  markCurrent();
  setBoxShape(AppColorTheme().white, topBarRadius(), kVerticalPadding.choose(look().screen));
}

void DataHostRegionSelectionOverlay::retext() {
  const L10n l10n = l10nOf(this);
  rowOf(DataHostRegion::euCloud)->setText(l10n.euCloud());
  rowOf(DataHostRegion::euPlusCloud)->setText(l10n.euCloudPlus());
  rowOf(DataHostRegion::custom)->setText(l10n.customDomain());
}

void DataHostRegionSelectionOverlay::markCurrent() {
  const AppColorTheme theme;
  const DataHostRegion current = app_.session()->state().dataHostRegion.region;
  const QColor check = look().panel.accent.value_or(theme.accent);
  for (const DataHostRegion region : kRegions) {
    if (region == DataHostRegion::custom) {
      // The custom row keeps its chevron even while a custom host is in use, since a tap on it
      // leads to a further dialog.
      rowOf(region)->setTrailing(IconGlyph::chevronRight, theme.textSecondary);
    } else {
      rowOf(region)->setTrailing(region == current ? std::optional(IconGlyph::check) : std::nullopt, check);
    }
  }
}

QCoro::Task<> DataHostRegionSelectionOverlay::askForCustomHost() {
  // The host in use, if there is one, is offered for editing in the dialog.
  const std::optional<QString> current = app_.session()->state().dataHostRegion.customUrl;
  const std::optional<QString> host =
      co_await whileAlive(this, CustomHostRegionInput::show(*navigator(), look(), current));
  // An answer given after the overlay went is no one's choice any more.
  if (!host || !isShown()) {
    co_return;
  }
  DataHostRegionWrapper custom{DataHostRegion::custom, host};
  co_await changeRegion(std::move(custom));
}

QCoro::Task<> DataHostRegionSelectionOverlay::changeRegion(DataHostRegionWrapper region) {
  // Each change registers a new panel on the server: a second tap on a choice still under way would
  // leave one behind.
  if (changing_ == region) {
    co_return;
  }
  // Noted before the wait, because further taps are handled while the session is still switching.
  changing_ = region;
  co_await whileAlive(this, app_.session()->updateHostRegion(region));
  // A different choice may have taken over during the wait. If the first region is tapped and then
  // the second, changing_ holds the second when the first call returns, so that call leaves it
  // alone and the second one clears it.
  if (changing_ == region) {
    changing_.reset();
  }
}
