#include "../gallery_sheet.h"
#include "../gallery_support.h"

#include "core/async/spawn.h"
#include "state/print/printer_controller.h"
#include "state/root_page.h"
#include "ui/app/start_page.h"
#include "ui/chrome/background_overlay.h"
#include "ui/chrome/base_app_bar.h"
#include "ui/chrome/language_selection_tile.h"
#include "ui/chrome/settings_bottom_row.h"
#include "ui/kit/buttons/extended_button.h"
#include "ui/kit/localization/localization_scope.h"
#include "ui/pages/check_in/check_in_page.h"

#include <QGridLayout>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// The staff entrance at the foot of the start page it stands on.
QWidget* settingsRow(AppContext& app, const Look& look, QSize window) {
  DisplayPanel panel;
  panel.organization = Organization{};
  panel.organization->name = QStringLiteral("Stadtbibliothek");
  Navigator* navigator = shellNavigator(app, window);
  QWidget* page = sheet(window);
  auto* column = new QVBoxLayout(page);
  column->setContentsMargins(0, 0, 0, 0);
  column->addStretch(1);
  auto* row = new SettingsBottomRow(app, {}, look, page);
  column->addWidget(row);
  navigator->push(page, startPageRoute(app, decideRootPage(panel, {})).name);
  row->decide(panel, {});
  return navigator;
}

// A page in its frame over the panel's background: a colour, a picture (its preview) or a video that
// does not start (its placeholder). The session publishes the panel the sheet gives it.
std::function<QWidget*(const Look&, QSize)>
background(AppContext& app, std::function<void(DisplayPanel&)> choose, bool isStart) {
  return [&app, choose, isStart](const Look& look, QSize window) -> QWidget* {
    DisplayPanel panel;
    choose(panel);
    app.session()->updateDisplay(panel);
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->addStretch(1);
    auto* button = new ExtendedButton(ExtendedButtonType::primary, look, content);
    button->setLabel(l10nOf(content).continueStr());
    column->addWidget(button, 0, Qt::AlignCenter);
    column->addStretch(1);
    auto* overlay = new BackgroundOverlay(app, isStart, content);
    overlay->resize(window);
    return overlay;
  };
}

// The top bar of a visitor page above the start page, for a paired panel without a logo of its own
// whose tile names a ticket document while no printer is selected; below it the pairing page's bar.
QWidget* appBars(AppContext& app, const Look& look, QSize window) {
  DisplayPanel panel;
  panel.id = QStringLiteral("gallery");
  panel.organization = Organization{};
  panel.organization->name = QStringLiteral("Stadtbibliothek");
  panel.widgets = {DisplayItem{QStringLiteral("desk"), QStringLiteral("res-desk"), std::nullopt,
                               QStringLiteral("tpl-ticket"), true}};
  panel.availableLocales = {Locale(u"en"), Locale(u"de")};
  app.session()->updateDisplay(panel);
  spawn(app.printer()->disconnect());
  Navigator* navigator = shellNavigator(app, window);
  QWidget* page = sheet(window);
  auto* column = new QVBoxLayout(page);
  column->setContentsMargins(0, 0, 0, 0);
  AppBarOptions visitor;
  visitor.showBack = true;
  visitor.showHome = true;
  visitor.showLanguage = true;
  visitor.showPrinterWarning = true;
  visitor.title = l10nOf(page).checkInTitle();
  visitor.followsPageTitle = true;
  auto* bar = new BaseAppBar(app, visitor, look, page);
  bar->setTitleVisible(false);
  column->addWidget(bar);
  AppBarOptions pairing;
  pairing.showRegion = true;
  pairing.showSettings = true;
  pairing.showLanguage = true;
  pairing.pageLocale = new LocalizationScope(Locale(u"de", u"DE"), page);
  column->addWidget(new BaseAppBar(app, pairing, look, page));
  column->addStretch(1);
  navigator->push(page, CheckInPage::routeName());
  return navigator;
}

// The start screen's language tiles, with the menu of the further languages open when asked.
std::function<QWidget*(const Look&, QSize)> languageTiles(AppContext& app, bool open) {
  return overShellPage(app, [open](AppContext& context, const Look& look, QWidget* page) {
    auto* grid = new QGridLayout(page);
    const QList<std::optional<Locale>> shown =
        LanguageSelectionTile::tilesFor(panelOfFiveLanguages().availableLocales);
    LanguageSelectionTile* other = nullptr;
    for (int i = 0; i < shown.size(); ++i) {
      other = new LanguageSelectionTile(context, shown.at(i), look.isTerminal() ? 112 : 56, look, page);
      other->setMinimumHeight(look.isTerminal() ? 160 : 80);
      grid->addWidget(other, i / 2, i % 2);
    }
    grid->setRowStretch(2, 1);
    if (open) {
      QTimer::singleShot(50, other, &QAbstractButton::click);
    }
  });
}

// The furniture of the pages: the top bar, the staff row, the backgrounds and the language tiles.
QList<GallerySheet> chromeSheets(AppContext& app) {
  return {
      {QStringLiteral("settings_row"),
       [&app](const Look& look, QSize window) { return settingsRow(app, look, window); }},
      {QStringLiteral("background_colour"),
       background(
           app, [](DisplayPanel& panel) { panel.backgroundColor = QStringLiteral("1B3A6B"); }, false)},
      {QStringLiteral("background_picture"),
       background(
           app,
           [](DisplayPanel& panel) { panel.backgroundImage = galleryImage(QStringLiteral("page"), true); },
           false)},
      {QStringLiteral("background_video"), background(
                                               app,
                                               [](DisplayPanel& panel) {
                                                 panel.startBackgroundImage =
                                                     galleryImage(QStringLiteral("clip"), false);
                                                 panel.startBackgroundImage->isVideo = true;
                                               },
                                               true)},
      {QStringLiteral("app_bar"),
       [&app](const Look& look, QSize window) { return appBars(app, look, window); }},
      {QStringLiteral("language_tiles"), languageTiles(app, false)},
      {QStringLiteral("language_tiles_menu"), languageTiles(app, true)},
  };
}

const GallerySheetRegistration kRegistration("chrome", chromeSheets);

} // namespace
