#pragma once

#include "core/webapi/json_api_client.h"
#include "state/settings/settings_state.h"
#include "state/state_holder.h"

#include <QObject>

#include <memory>

class SessionController;

// Guards the settings pages: checks a typed code against the session panel's, or, while the panel has
// none (see settingsCodeOf), saves the typed code as the panel's new one and hands the saved panel to
// the session, which publishes it without leaving the settings pages. The page owns one for itself.
class SettingsController : public QObject, public StateHolder<SettingsController, SettingsState> {
  Q_OBJECT
public:
  SettingsController(ServiceContext services, HttpClientSettings http,
                     std::shared_ptr<SessionController> session);

  // Nothing is sent to the server. Ignored while a new code is saved.
  void verifyCode(const QString& code);
  // Completes when the outcome is published; a call while one runs is ignored, so a double tap
  // saves once. Waits for the session's turn for panel changes and saves with its panel of then.
  QCoro::Task<> createCode(QString code);

Q_SIGNALS:
  void stateChanged(const SettingsState& previous, const SettingsState& current);

private:
  JsonApiClient api_;
  std::shared_ptr<SessionController> session_;
  bool saving_ = false;
};
