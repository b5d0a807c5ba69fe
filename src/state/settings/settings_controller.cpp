#include "state/settings/settings_controller.h"

#include "state/session/session_controller.h"
#include "state/settings/settings_code.h"

SettingsController::SettingsController(ServiceContext services, HttpClientSettings http,
                                       std::shared_ptr<SessionController> session)
    : StateHolder(SettingsState::initial()), api_(std::move(services), std::move(http)),
      session_(std::move(session)) {}

void SettingsController::verifyCode(const QString& code) {
  if (saving_) {
    return;
  }
  publish(SettingsState::request());
  const std::optional<QString> expected = settingsCodeOf(session_->state().displayPanel);
  publish(expected && code == *expected
              ? SettingsState::success()
              : SettingsState::failure({ErrorModel::local(ErrorType::settingsCodeInvalid)}));
}

QCoro::Task<> SettingsController::createCode(QString code) {
  auto self = shared_from_this();
  if (saving_ || isClosed()) {
    co_return;
  }
  if (!session_->state().displayPanel) {
    publish(SettingsState::failure({ErrorModel::local(ErrorType::generalError)}));
    co_return;
  }
  saving_ = true;
  publish(SettingsState::request());
  const SessionController::ChangeTurn turn = co_await session_->panelChangeTurn();
  const std::optional<DisplayPanel> panel = session_->state().displayPanel;
  if (!panel) {
    saving_ = false;
    publish(SettingsState::failure({ErrorModel::local(ErrorType::generalError)}));
    co_return;
  }
  DisplayChanges changes;
  changes.settingsCode = code;
  const Result<DisplayPanel> saved = co_await api_.updateDisplay(*panel, std::move(changes));
  saving_ = false;
  if (!saved.data) {
    // A refusal that names no reason still tells staff that the code was not saved.
    publish(
        SettingsState::failure(errorsOrGeneral(saved.isFailure() ? saved.errors() : QList<ErrorModel>{})));
    co_return;
  }
  // Handed on even when the page closed meanwhile: the server has the new code, and a session
  // that kept the old one would accept the old code and refuse the new one until its next load.
  session_->updateDisplay(saved.data->withSettingsCode(code));
  publish(SettingsState::success());
}
