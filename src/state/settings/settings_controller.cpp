#include "state/settings/settings_controller.h"

#include "state/settings/settings_code.h"

SettingsController::SettingsController(ServiceContext services, HttpClientSettings http,
                                       PanelPublisher publishPanel)
    : StateHolder(SettingsState::initial()), api_(std::move(services), std::move(http)),
      publishPanel_(std::move(publishPanel)) {}

void SettingsController::verifyCode(const QString& code, const std::optional<DisplayPanel>& panel) {
  if (saving_) {
    return;
  }
  publish(SettingsState::request());
  const std::optional<QString> expected = settingsCodeOf(panel);
  publish(expected && code == *expected
              ? SettingsState::success()
              : SettingsState::failure({ErrorModel::local(ErrorType::settingsCodeInvalid)}));
}

QCoro::Task<> SettingsController::createCode(QString code, std::optional<DisplayPanel> panel) {
  auto self = shared_from_this();
  if (saving_ || isClosed()) {
    co_return;
  }
  if (!panel) {
    publish(SettingsState::failure({ErrorModel::local(ErrorType::generalError)}));
    co_return;
  }
  saving_ = true;
  publish(SettingsState::request());
  DisplayChanges changes;
  changes.settingsCode = code;
  const Result<DisplayPanel> saved = co_await api_.updateDisplay(*panel, std::move(changes));
  saving_ = false;
  if (!saved.data) {
    publish(SettingsState::failure(saved.isFailure() ? saved.errors()
                                                     : QList{ErrorModel::local(ErrorType::generalError)}));
    co_return;
  }
  // Handed on even when the page closed meanwhile: the server has the new code, and a session
  // that kept the old one would accept the old code and refuse the new one until its next load.
  publishPanel_(saved.data->withSettingsCode(code));
  publish(SettingsState::success());
}
