/*
 * Clicks buttons of the service selection page once they are enabled. A wait that fails marks the
 * test as failed and returns from the helper alone, so the calling test goes on.
 */
#include "support/booking_taps.h"

#include "ui/kit/buttons/extended_button.h"
#include "ui/kit/selection/grouped_item_selection.h"
#include "ui/kit/selection/quantity_input.h"
#include "ui/kit/selection/selection_tile.h"
#include "ui/pages/booking/service_selection_page.h"

#include <QTest>

namespace {
qsizetype unitsOf(const ServiceSelectionPage& page) {
  // No chosen service counts as zero units.
  return page.flow()->state().service.value_or(QList<Service>{}).size();
}
} // namespace

void tapPlus(ServiceSelectionPage& page, int index) {
  // Each state of the flow builds the tiles anew.
  const auto input = [&page, index] {
    return static_cast<SelectionTile*>(page.selection()->itemWidgets().at(index))->quantityInput();
  };
  QTRY_VERIFY(input() && input()->plusButton()->isEnabled());
  // Read before the click: with two units now, the wait below ends at three, so a following tap
  // starts from a settled count.
  const qsizetype before = unitsOf(page);
  QTest::mouseClick(input()->plusButton(), Qt::LeftButton);
  QTRY_COMPARE(unitsOf(page), before + 1);
}

void tapContinue(ServiceSelectionPage& page) {
  QTRY_VERIFY(page.continueButton()->isEnabled());
  QTest::mouseClick(page.continueButton(), Qt::LeftButton);
}
