/*
 * Builds the session's state values and collects the resource ids its panel's tiles name. The
 * three factories fill the struct by position, so their argument order must follow the field order
 * in SessionState. Only failure carries errors; the other two leave them unset, which drops those
 * of an earlier state.
 */
#include "state/session/session_state.h"

#include "core/domain/json/text_form.h"

SessionState SessionState::success(DataHostRegionWrapper region, std::optional<DisplayPanel> panel,
                                   Locale locale) {
  return SessionState{std::move(panel), std::move(locale), StateStatus::success, std::move(region),
                      std::nullopt};
}

SessionState SessionState::loading(DataHostRegionWrapper region, std::optional<DisplayPanel> panel,
                                   Locale locale) {
  // A load is marked as request and keeps whatever panel the caller passes in.
  return SessionState{std::move(panel), std::move(locale), StateStatus::request, std::move(region),
                      std::nullopt};
}

SessionState SessionState::failure(DataHostRegionWrapper region, std::optional<DisplayPanel> panel,
                                   QList<ErrorModel> errors, Locale locale) {
  return SessionState{std::move(panel), std::move(locale), StateStatus::failure, std::move(region),
                      std::move(errors)};
}

QStringList SessionState::resourceIds(bool secondary) const {
  QStringList ids;
  if (!displayPanel) {
    return ids;
  }
  for (const DisplayItem& tile : secondary ? displayPanel->secondaryWidgets : displayPanel->widgets) {
    // Tiles without a resource are skipped, so list positions need not match tile positions.
    if (tile.resourceId) {
      ids.append(*tile.resourceId);
    }
  }
  return ids;
}

QStringList SessionState::allIds() const {
  // Main tiles come first; an id on both kinds appears twice.
  return resourceIds(false) + resourceIds(true);
}

QString SessionState::toString() const {
  return TextForm(QStringLiteral("SessionState"))
      .field(u"status", status)
      .field(u"locale", locale.toString())
      .field(u"displayPanel", displayPanel)
      .field(u"errors", errors)
      .field(u"dataHostRegion", dataHostRegion)
      .str();
}
