#pragma once

#include "core/webapi/json_api_client.h"
#include "state/settings/settings_state.h"
#include "state/state_holder.h"

#include <QObject>

#include <functional>
#include <optional>

// Guards the settings pages: checks a typed code against the panel's, or, while the panel has none
// (see settingsCodeOf), saves the typed code as the panel's new one. The page owns one for itself.
class SettingsController : public QObject, public StateHolder<SettingsController, SettingsState> {
  Q_OBJECT
public:
  // Receives the panel the server saved with the new code; the session publishes it without
  // leaving the settings pages.
  using PanelPublisher = std::function<void(const DisplayPanel&)>;

  SettingsController(ServiceContext services, HttpClientSettings http, PanelPublisher publishPanel);

  // `panel` is the session's. Nothing is sent to the server. Ignored while a new code is saved.
  void verifyCode(const QString& code, const std::optional<DisplayPanel>& panel);
  // Completes when the outcome is published; a call while one runs is ignored, so a double tap
  // saves once.
  QCoro::Task<> createCode(QString code, std::optional<DisplayPanel> panel);

Q_SIGNALS:
  void stateChanged(const SettingsState& previous, const SettingsState& current);

private:
  JsonApiClient api_;
  PanelPublisher publishPanel_;
  bool saving_ = false;
};
