/*
 * Builds the full-window status page for a terminal whose configuration leaves nothing to use, and
 * swaps it for the start page once a different one applies. The state given at construction stays
 * fixed and picks the design, the texts and the reaction to changes. Session and resource changes
 * come in on two paths: the binding on panel and locale rewrites the texts, while the stateChanged
 * signals of both controllers go through react. That either looks again for the start page or, for
 * noResources alone, passes the errors of a failure to the error routing.
 */
#include "ui/pages/status/configuration_state_page.h"

#include "state/resource/resource_details_controller.h"
#include "state/session/session_controller.h"
#include "ui/app/app_context.h"
#include "ui/app/state_binding.h"
#include "ui/kit/localization/localization_scope.h"
#include "ui/kit/localization/retranslation.h"
#include "ui/pages/navigation/error_routing.h"
#include "ui/pages/status/status_page_frame.h"
#include "ui/theming/app_color_theme.h"
#include "ui/theming/app_text_theme.h"
#include "ui/theming/icon_glyphs.h"

#include <QVBoxLayout>

namespace {

StatusPageDesign designOf(ConfigurationState state) {
  const AppTextTheme text;
  const AppColorTheme colors;
  switch (state) {
  case ConfigurationState::noResources:
    return {IconGlyph::plus,
            colors.accent,
            QColor(0xDC, 0xE7, 0xFD),
            {.fallback = text.semibold44, .mobile = text.semibold24, .terminal = scale(text.semibold44)},
            {.fallback = text.semibold28, .mobile = text.semibold17, .terminal = scale(text.semibold28)}};
  case ConfigurationState::outOfService:
    // The second text style stays empty because showTexts gives this state no second text.
    return {IconGlyph::screwdriverWrench,
            colors.error,
            QColor(0xFF, 0xE5, 0xE7),
            {.fallback = text.semibold100, .mobile = text.semibold44, .terminal = scale(text.semibold100)},
            {}};
  // Breaks out instead of returning, so that the function ends in a return for every value,
  // enumerator or not.
  case ConfigurationState::outOfOrder:
    break;
  }
  return {IconGlyph::circleInfo,
          colors.error,
          std::nullopt,
          {.fallback = text.semibold44, .mobile = text.semibold28, .terminal = scale(text.semibold44)},
          {.fallback = text.semibold24, .mobile = text.regular15, .terminal = scale(text.semibold24)}};
}

} // namespace

ConfigurationStatePage::ConfigurationStatePage(AppContext& app, ConfigurationState state, QWidget* parent)
    : QWidget(parent), app_(app), state_(state), frame_(new StatusPageFrame(app, designOf(state), this)) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(frame_);

  retranslateWith(this, [this](const L10n&) { showTexts(); });
  // The selector narrows the session to the two values that the closed message is made from.
  bindState(
      this, *app.session(),
      [](const SessionState& session) { return std::make_pair(session.displayPanel, session.locale); },
      [this](const auto&) { showTexts(); });
  // Nothing is looked at as the page opens, only on what the holders publish later.
  connect(
      app.session().get(), &SessionController::stateChanged, this,
      [this](const SessionState&, const SessionState& current) { react(current.status, current.errors); });
  connect(app.resourceDetails().get(), &ResourceDetailsController::stateChanged, this,
          [this](const ResourceDetailsState&, const ResourceDetailsState& current) {
            react(current.status, current.errors);
          });
}

PageRoute ConfigurationStatePage::route(AppContext& app, ConfigurationState state) {
  // The factory holds app by reference, so the context must outlive the route; the state is
  // copied.
  return PageRoute{routeName(state), [&app, state] { return new ConfigurationStatePage(app, state); }};
}

void ConfigurationStatePage::react(StateStatus status, const std::optional<QList<ErrorModel>>& errors) {
  if (state_ != ConfigurationState::noResources) {
    // Failures are kept quiet here: the holders keep what they had, and the page normally stays.
    recheckStartPage();
    return;
  }
  // Any other status does nothing here, so a load still under way neither moves the page nor
  // reports errors.
  if (status == StateStatus::success) {
    recheckStartPage();
  } else if (status == StateStatus::failure) {
    handleErrorsRoute(app_, this, errors);
  }
}

// Reads the session itself instead of taking the bound pair, which lets the retranslation and the
// binding share it.
void ConfigurationStatePage::showTexts() {
  const L10n l10n = l10nOf(this);
  const SessionState& session = app_.session()->state();
  switch (state_) {
  case ConfigurationState::noResources:
    frame_->setTexts(l10n.noResourceConnectedTitle(), l10n.noResourceConnectedSubtitle());
    return;
  case ConfigurationState::outOfService:
    frame_->setTexts(l10n.outOfService(), std::nullopt);
    return;
  case ConfigurationState::outOfOrder:
    frame_->setTexts(l10n.outOfOrder(), closedMessageOf(session.displayPanel, session.locale));
    return;
  }
}

void ConfigurationStatePage::recheckStartPage() {
  // An empty list is not an absent one: it passes the check below and takes part in the decision.
  const std::optional<QList<Resource>>& resources = app_.resourceDetails()->state().resources;
  // Until the resources are in, only the shell knows the start page.
  if (!resources) {
    return;
  }
  // The page's own name keeps it from replacing itself: while the decision is still
  // "NoResourcesPage", a noResources page stays.
  leaveForStartPage(app_, this, routeName(state_), app_.session()->state().displayPanel, *resources);
}
