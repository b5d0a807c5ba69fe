/*
 * Labels a button with the host of the session's region and opens the region list on a click. The
 * session binding passes the region through regionHostLabel when setting the label.
 */
#include "ui/chrome/region_button.h"

#include "core/async/spawn.h"
#include "state/session/session_controller.h"
#include "ui/app/app_context.h"
#include "ui/app/state_binding.h"
#include "ui/kit/layout/app_bar_metrics.h"
#include "ui/modals/data_host_region_selection_overlay.h"
#include "ui/theming/icon_glyphs.h"

namespace {}

QString regionHostLabel(const EnvironmentUtils& environment, const DataHostRegionWrapper& region) {
  // A custom region is answered from its own URL without asking the environment; if it has none,
  // the label is empty.
  if (region.region == DataHostRegion::custom) {
    return region.customUrl.value_or(QString());
  }
  try {
    return environment.webAuthorityForRegion(region);
  } catch (const EnvironmentError&) {
    // An installation without this region's server still lets staff choose another one.
    return {};
  }
}

RegionButton::RegionButton(AppContext& app, const Look& look, QWidget* parent)
    : ExtendedButton(ExtendedButtonType::secondary, look, parent), app_(app) {
  setButtonSize(ExtendedButtonSize::medium);
  setLeadingIcon(IconGlyph::globe);
  bindState(
      this, *app.session(), [](const SessionState& state) { return state.dataHostRegion; },
      [this](const DataHostRegionWrapper& region) { setLabel(regionHostLabel(app_.environment(), region)); });
  connect(this, &QAbstractButton::clicked, this, [this] {
    // Metrics and look are read at the click, so the list is placed for the screen class the
    // button has then.
    const AppBarMetrics metrics = AppBarMetrics::of(this->look().screen);
    spawn(DataHostRegionSelectionOverlay::show(app_, this->look(), metrics.overlayTop(), metrics.gap));
  });
}
