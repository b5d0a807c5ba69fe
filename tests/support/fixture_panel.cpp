/*
 * Shapes test data in code; a panel is read from its fixture on each call, so changes to one don't
 * reach the next.
 */
#include "support/fixture_panel.h"

#include "support/json_fixture.h"

using namespace Qt::StringLiterals;

DisplayPanel fixturePanel() {
  return DisplayPanel::fromJson(loadJsonFixture(u"core/domain/display_panel/fixtures/panel.json"_s));
}

DisplayPanel welcomeStartPanel() {
  DisplayPanel panel = fixturePanel();
  panel.closed = false;
  panel.allowInteraction = true;
  panel.allowCheckIn = true;
  panel.showStartScreen = true;
  return panel;
}

// With bookable {"42"}, w1 gets false and w2 true.
QList<DisplayItem> tilesFor12And42(const QStringList& bookable) {
  return {DisplayItem{u"w1"_s, u"12"_s, std::nullopt, std::nullopt, bookable.contains(u"12"_s)},
          DisplayItem{u"w2"_s, u"42"_s, std::nullopt, std::nullopt, bookable.contains(u"42"_s)}};
}
