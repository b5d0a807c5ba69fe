/*
 * Opens dialogs and overlays over a page, so that they are seen as they stand in use. There are
 * two ways in: overPage builds a bare Navigator for the dialogs that need no more, while
 * overShellPage supplies an AppContext for the overlays and the custom host dialog. In both, the
 * coroutine that shows the dialog is spawned, so building the sheet goes on without waiting for an
 * answer.
 */
#include "../gallery_sheet.h"
#include "../gallery_support.h"

#include "core/async/spawn.h"
#include "ui/kit/localization/localization_scope.h"
#include "ui/modals/confirmation_dialog.h"
#include "ui/modals/custom_host_region_input.h"
#include "ui/modals/data_host_region_selection_overlay.h"
#include "ui/modals/language_selection_overlay.h"
#include "ui/modals/return_to_start_dialog.h"
#include "ui/modals/time_picker_dialog.h"
#include "ui/theming/screen_class.h"

namespace {

// A dialog over a page, as the navigator shows it.
template <typename Open> std::function<QWidget*(const Look&, QSize)> overPage(Open open) {
  return [open](const Look& look, QSize window) -> QWidget* {
    auto* navigator = new Navigator;
    navigator->resize(window);
    navigator->push(sheet(window), QStringLiteral("/"));
    // The coroutine can stay suspended while the dialog is open, so the lambdas take Look by
    // value; the navigator is a reference and has to outlive it. They also capture nothing, which
    // matters because a coroutine doesn't keep its lambda's captures alive.
    spawn(open(*navigator, look));
    return navigator;
  };
}

// Places an overlay 24 below the bar, whose height depends on the screen class: a bar of 80 would
// give 104.
int overlayTop(const Look& look) {
  return kBarHeight.choose(look.screen) + 24;
}

std::function<QWidget*(const Look&, QSize)> languageOverlay(AppContext& app, bool pageLanguage) {
  return overShellPage(app, [pageLanguage](AppContext& context, const Look& look, QWidget* page) {
    // The page owns the scope, so it lasts as long as the page. Without a page language, a null
    // pointer is passed on.
    auto* scope = pageLanguage ? new LocalizationScope(Locale(u"cs"), page) : nullptr;
    spawn(LanguageSelectionOverlay::show(context, look, scope, overlayTop(look), 16));
  });
}

// The dialogs over a page, and the language and region overlays with the custom host dialog over a
// page of their own navigator, on a panel of five languages.
QList<GallerySheet> modalSheets(AppContext& app) {
  return {
      {QStringLiteral("return_to_start"), overPage([](Navigator& navigator, Look look) -> QCoro::Task<> {
         co_await ReturnToStartDialog::show(navigator, look);
       })},
      {QStringLiteral("confirmation"), overPage([](Navigator& navigator, Look look) -> QCoro::Task<> {
         // The texts go in as keys, not as translated strings; the confirm key serves twice.
         co_await ConfirmationDialog::show(navigator, look, L10nTextKey::confirm, L10nTextKey::confirmGoBack,
                                           L10nTextKey::confirm);
       })},
      {QStringLiteral("time_picker"), overPage([](Navigator& navigator, Look look) -> QCoro::Task<> {
         co_await TimePickerDialog::show(navigator, look, QTime(8, 30));
       })},
      {QStringLiteral("language_overlay"), languageOverlay(app, false)},
      {QStringLiteral("language_overlay_page_language"), languageOverlay(app, true)},
      {QStringLiteral("region_overlay"),
       overShellPage(app,
                     [](AppContext& context, const Look& look, QWidget*) {
                       spawn(DataHostRegionSelectionOverlay::show(context, look, overlayTop(look), 16));
                     })},
      {QStringLiteral("custom_host"),
       overShellPage(app,
                     [](AppContext& context, const Look& look, QWidget*) {
                       // Needs the navigator itself, not the context, so the context must already
                       // have one here.
                       spawn(CustomHostRegionInput::show(*context.navigator(), look,
                                                         QStringLiteral("kiosk.example.com")));
                     })},
  };
}

const GallerySheetRegistration kRegistration("modals", modalSheets);

} // namespace
