#include "ui/modals/language_selection_overlay.h"

QCoro::Task<> LanguageSelectionOverlay::show(AppContext&, const Look&, LocalizationScope*, int, int) {
  co_return;
}
