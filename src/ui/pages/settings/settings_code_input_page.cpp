/*
 * Takes a settings code and either checks it or creates it, depending on whether the session's
 * panel already has one. A completed input goes to complete, which hands the code to a
 * SettingsController made for this page. The controller's states come back through apply, which
 * swaps input and spinner, then opens the next page on success or routes the errors on failure.
 * The mode follows the session's panel, and the title follows both mode and language. rendered_
 * keeps the last state applied, so complete can tell whether the attempt before failed.
 */
#include "ui/pages/settings/settings_code_input_page.h"

#include "core/async/spawn.h"
#include "state/session/session_controller.h"
#include "state/settings/settings_code.h"
#include "state/settings/settings_controller.h"
#include "ui/app/app_context.h"
#include "ui/app/navigator.h"
#include "ui/app/state_binding.h"
#include "ui/chrome/look_keeper.h"
#include "ui/kit/feedback/loading_indicator.h"
#include "ui/kit/feedback/notification_host.h"
#include "ui/kit/inputs/pin_code_input.h"
#include "ui/kit/layout/centered_column_area.h"
#include "ui/kit/localization/localization_scope.h"
#include "ui/kit/localization/retranslation.h"
#include "ui/pages/navigation/error_routing.h"
#include "ui/pages/settings/settings_page.h"
#include "ui/pages/settings/settings_page_frame.h"

#include <QTimer>
#include <QVBoxLayout>

namespace {

const ColumnWidths kWidths{.landscape = {.fallback = 1.0}, .portrait = {.fallback = 1.0}};

} // namespace

SettingsCodeMode settingsCodeModeFor(const std::optional<DisplayPanel>& panel) {
  return settingsCodeOf(panel) ? SettingsCodeMode::enter : SettingsCodeMode::create;
}

PageRoute SettingsCodeInputPage::route(AppContext& app, const std::optional<PageRoute>& nextRoute) {
  // The next route is copied into the factory, which may run long after the caller's own is gone;
  // app is held by reference and has to outlive the route.
  return PageRoute{routeName(), [&app, nextRoute] { return new SettingsCodeInputPage(app, nextRoute); }};
}

// input_ and spinner_ are created inside the column of area_, so area_ must be initialised before
// them. The order of the member declarations decides that, not the order of this list.
SettingsCodeInputPage::SettingsCodeInputPage(AppContext& app, std::optional<PageRoute> nextRoute,
                                             QWidget* parent)
    : QWidget(parent), app_(app), nextRoute_(std::move(nextRoute)),
      settings_(std::make_shared<SettingsController>(app.services(), app.http(), app.session())),
      frame_(new SettingsPageFrame(app, {.home = false, .titleBelowOnPhoneLandscape = true}, this)),
      area_(new CenteredColumnArea(kWidths)), input_(new PinCodeInput({}, area_->column())),
      spinner_(new LoadingIndicator({}, area_->column())) {
  area_->rows()->addWidget(input_, 0, Qt::AlignHCenter);
  area_->rows()->addWidget(spinner_, 0, Qt::AlignHCenter);
  spinner_->hide();
  frame_->setContent(area_);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(frame_);

  connect(input_, &PinCodeInput::completed, this, &SettingsCodeInputPage::complete);
  connect(settings_.get(), &SettingsController::stateChanged, this,
          [this](const SettingsState&, const SettingsState& current) { apply(current); });
  // The mode can change while the page is open: once the panel has a code, create turns into enter
  // and the title follows.
  bindState(
      this, *app.session(), [](const SessionState& state) { return settingsCodeModeFor(state.displayPanel); },
      [this](SettingsCodeMode mode) { applyMode(mode); });
  retranslateWith(this, [this](const L10n& l10n) { showTitle(l10n); });
  routeSessionFailures(app, this);
  keepLook(this, *app.session(), app.icons());
}

SettingsCodeInputPage::~SettingsCodeInputPage() {
  // A code being saved is saved all the same; its outcome reaches nobody.
  settings_->close();
}

void SettingsCodeInputPage::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // exchange returns the old value, so the block runs on the first show alone, and coming back to
  // the page does not move the focus again.
  if (!std::exchange(focusedOnce_, true)) {
    // Once the cells are on screen too: a hidden widget takes no focus.
    QTimer::singleShot(0, input_, [input = input_] { input->setFocus(Qt::OtherFocusReason); });
  }
}

void SettingsCodeInputPage::applyMode(SettingsCodeMode mode) {
  mode_ = mode;
  showTitle(l10nOf(this));
}

void SettingsCodeInputPage::showTitle(const L10n& l10n) {
  frame_->setTitle(mode_ == SettingsCodeMode::enter ? l10n.enterSettingsCode() : l10n.createSettingsCode());
}

void SettingsCodeInputPage::complete(const QString& code) {
  // Read first, because apply replaces rendered_ if the controller changes state during the calls
  // below.
  const bool previousFailed = rendered_.status == StateStatus::failure;
  if (mode_ == SettingsCodeMode::enter) {
    settings_->verifyCode(code);
  } else if (!app_.session()->state().displayPanel) {
    // Nothing to save the code with: staff learn it failed and may try again once a panel is there.
    if (NotificationHost* notifications = app_.notifications()) {
      notifications->showError(ErrorModel::local(ErrorType::generalError));
    }
    input_->clear();
  } else {
    spawn(settings_->createCode(code));
  }
  // The mark needs a full code in the cells and a failure before this attempt. A first attempt
  // gives false even with a full code, and an input cleared above gives false even after a
  // failure.
  input_->setError(input_->code().size() == PinCodeInput::kLength && previousFailed);
  input_->clearFocus();
}

void SettingsCodeInputPage::apply(const SettingsState& state) {
  rendered_ = state;
  const bool busy = state.status == StateStatus::request;
  // In enter mode the typed code stays in the hidden input, so it is there again if the check
  // fails.
  if (busy && mode_ == SettingsCodeMode::create) {
    // The input that comes back after a failed save starts empty.
    input_->clear();
  }
  input_->setVisible(!busy);
  spinner_->setVisible(busy);
  input_->setBorderWidth(state.status == StateStatus::failure ? 2 : 3);
  Navigator* navigator = app_.navigator();
  if (state.status == StateStatus::success && navigator) {
    // The page replaces its own route, so the next page takes its place instead of standing on top
    // of the code input. Without a given next route, that is the settings page.
    navigator->replace(navigator->routeOf(this), nextRoute_.value_or(SettingsPage::route(app_)));
  } else if (state.status == StateStatus::failure) {
    handleErrorsRoute(app_, this, state.errors);
  }
}
