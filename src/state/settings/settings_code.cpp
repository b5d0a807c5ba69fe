/*
 * Reads the panel's settings code, testing a trimmed copy for blankness but returning it
 * untrimmed.
 */
#include "state/settings/settings_code.h"

std::optional<QString> settingsCodeOf(const std::optional<DisplayPanel>& panel) {
  if (!panel || !panel->deviceInfo || !panel->deviceInfo->settingsCode ||
      panel->deviceInfo->settingsCode->trimmed().isEmpty()) {
    return std::nullopt;
  }
  return panel->deviceInfo->settingsCode;
}
