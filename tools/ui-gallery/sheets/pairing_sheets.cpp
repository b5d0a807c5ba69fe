#include "../gallery_sheet.h"
#include "../gallery_support.h"

#include "core/async/spawn.h"
#include "ui/kit/localization/localization_scope.h"
#include "ui/pages/pairing/pairing_instruction_action_sheet.h"
#include "ui/pages/pairing/pairing_page.h"

namespace {

// The pairing page of a terminal the platform registered and no operator has attached yet, in the
// gallery's language as if the operator had picked it; with the steps' sheet open when asked.
std::function<QWidget*(const Look&, QSize)> pairingPage(AppContext& app, bool withInstructions) {
  return [&app, withInstructions](const Look& look, QSize window) -> QWidget* {
    DisplayPanel panel;
    panel.id = QStringLiteral("panel-1");
    panel.pairingCode = QStringLiteral("482913");
    app.session()->updateDisplay(panel);
    Navigator* navigator = shellNavigator(app, window);
    auto* page = new PairingPage(app, look.icons);
    navigator->push(page, PairingPage::routeName());
    page->pageLocale()->setLocale(l10nOf(navigator).locale());
    if (withInstructions) {
      spawn(PairingInstructionActionSheet::show(app, look, page->pageLocale()));
    }
    return navigator;
  };
}

QList<GallerySheet> pairingSheets(AppContext& app) {
  return {
      {QStringLiteral("pairing_page"), pairingPage(app, false)},
      {QStringLiteral("pairing_instructions"), pairingPage(app, true)},
  };
}

const GallerySheetRegistration kRegistration("pairing", pairingSheets);

} // namespace
