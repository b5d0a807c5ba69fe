#include "ui/pages/navigation/chrome_navigation.h"

#include "ui/app/app_context.h"
#include "ui/app/navigator.h"
#include "ui/chrome/base_app_bar.h"
#include "ui/chrome/home_button.h"
#include "ui/chrome/settings_bottom_row.h"
#include "ui/pages/settings/printers_page.h"
#include "ui/pages/settings/settings_code_input_page.h"

// Without a next route: the settings list opens only after the code.
void openSettings(AppContext& app) {
  if (Navigator* navigator = app.navigator()) {
    navigator->push(SettingsCodeInputPage::route(app));
  }
}

// The printer page opens only behind the settings code, in place of the code page.
void openPrinters(AppContext& app) {
  if (Navigator* navigator = app.navigator()) {
    navigator->push(SettingsCodeInputPage::route(app, PrintersPage::route(app)));
  }
}

void returnToFirstRoute(AppContext& app) {
  if (Navigator* navigator = app.navigator()) {
    navigator->popToFirst();
  }
}

void navigateOnIntents(AppContext& app, BaseAppBar& bar) {
  QObject::connect(&bar, &BaseAppBar::backRequested, &bar, [&app, &bar] {
    Navigator* navigator = app.navigator();
    // A tap that arrives while something covers the page goes nowhere.
    if (navigator && navigator->isTop(navigator->routeOf(&bar))) {
      navigator->pop();
    }
  });
  QObject::connect(&bar, &BaseAppBar::homeRequested, &bar, [&app] { returnToFirstRoute(app); });
  QObject::connect(&bar, &BaseAppBar::settingsRequested, &bar, [&app] { openSettings(app); });
  QObject::connect(&bar, &BaseAppBar::printersRequested, &bar, [&app] { openPrinters(app); });
}

void navigateOnIntents(AppContext& app, SettingsBottomRow& row) {
  QObject::connect(&row, &SettingsBottomRow::settingsRequested, &row, [&app] { openSettings(app); });
}

void navigateOnIntents(AppContext& app, HomeButton& home) {
  QObject::connect(&home, &HomeButton::homeRequested, &home, [&app] { returnToFirstRoute(app); });
}
