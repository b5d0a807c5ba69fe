#pragma once

#include "core/domain/error/error_model.h"
#include "state/state_status.h"

#include <QList>

#include <optional>

// What the settings-code page shows: whether a check or a new code is running, succeeded or failed.
struct SettingsState {
  std::optional<QList<ErrorModel>> errors;
  StateStatus status = StateStatus::initial;

  bool operator==(const SettingsState&) const = default;

  static SettingsState initial() { return {std::nullopt, StateStatus::initial}; }
  static SettingsState request() { return {std::nullopt, StateStatus::request}; }
  static SettingsState success() { return {std::nullopt, StateStatus::success}; }
  static SettingsState failure(QList<ErrorModel> errors) { return {std::move(errors), StateStatus::failure}; }
};
