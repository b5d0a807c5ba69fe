#pragma once

#include "core/domain/display_panel/display_panel.h"
#include "core/domain/error/error_model.h"
#include "core/domain/region/data_host_region_wrapper.h"
#include "l10n/locale.h"
#include "state/state_status.h"

#include <QList>
#include <QStringList>

#include <optional>

// What the session publishes: the paired panel, the language of the screens, the region and how the
// last session operation ended. Errors are there only after a failure.
struct SessionState {
  std::optional<DisplayPanel> displayPanel;
  Locale locale{u"en"};
  StateStatus status = StateStatus::initial;
  DataHostRegionWrapper dataHostRegion;
  std::optional<QList<ErrorModel>> errors;

  bool operator==(const SessionState&) const = default;

  static SessionState success(DataHostRegionWrapper region, std::optional<DisplayPanel> panel, Locale locale);
  static SessionState loading(DataHostRegionWrapper region, std::optional<DisplayPanel> panel, Locale locale);
  static SessionState failure(DataHostRegionWrapper region, std::optional<DisplayPanel> panel,
                              QList<ErrorModel> errors, Locale locale);

  // The resources the main tiles (or the secondary ones) name, in tile order, duplicates kept.
  QStringList resourceIds(bool secondary) const;
  QStringList allIds() const;

  QString toString() const;
};
