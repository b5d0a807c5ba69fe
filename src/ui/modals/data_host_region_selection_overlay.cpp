#include "ui/modals/data_host_region_selection_overlay.h"

QCoro::Task<> DataHostRegionSelectionOverlay::show(AppContext&, const Look&, int, int) {
  co_return;
}
