/*
 * Builds the gallery's settings sheets: each entry pairs a sheet name with a function that takes a
 * window size and returns a widget. When called, that function puts a sample panel into the
 * session, pushes a root page named "/" and pushes one settings page over it. An optional last
 * step changes the finished page, for states that would otherwise need typing or a running
 * request. The panels differ in whether they have an organization and a settings code. The object
 * at the end registers the list under "settings".
 */
#include "../gallery_sheet.h"
#include "../gallery_support.h"

#include "ui/kit/feedback/loading_indicator.h"
#include "ui/kit/inputs/pin_code_input.h"
#include "ui/pages/settings/camera_position_page.h"
#include "ui/pages/settings/display_name_page.h"
#include "ui/pages/settings/printers_page.h"
#include "ui/pages/settings/settings_code_input_page.h"
#include "ui/pages/settings/settings_page.h"
#include "ui/pages/settings/work_time_page.h"

#include <QCoreApplication>
#include <QKeyEvent>

namespace {

// A paired terminal of an organization with its working time, camera and settings code; `paired`
// false leaves the organization out, `code` none leaves the code out.
DisplayPanel settingsPanel(bool paired, std::optional<QString> code) {
  DisplayPanel panel;
  panel.id = QStringLiteral("panel-1");
  panel.name = QStringLiteral("Reception north");
  panel.timezone = QStringLiteral("Europe/Berlin");
  panel.activeFrom = TimeOfDay{8, 30};
  panel.activeTo = TimeOfDay{18, 0};
  panel.scannerPosition = DisplayScannerPosition::bottomCenter;
  panel.secondaryTextColor = QStringLiteral("1B3A6B");
  if (paired) {
    panel.organization = Organization{};
    panel.organization->name = QStringLiteral("Stadtbibliothek");
  }
  DeviceInfo device;
  // An empty optional passes through as it is, so "no code" stays distinct from an empty code.
  device.settingsCode = std::move(code);
  panel.deviceInfo = device;
  return panel;
}

std::function<QWidget*(const Look&, QSize)> settingsSheet(AppContext& app, DisplayPanel panel,
                                                          std::function<PageRoute(AppContext&)> route,
                                                          std::function<void(QWidget*)> arrange = {}) {
  // The returned function runs after this call has ended, so panel, route and arrange are copied
  // into it. The app is held by reference and must outlive it.
  return [&app, panel, route, arrange](const Look&, QSize window) -> QWidget* {
    // The session gets the panel before the page is built, so what the page reads from it while
    // being built belongs to this sheet.
    app.session()->updateDisplay(panel);
    Navigator* navigator = shellNavigator(app, window);
    navigator->push(sheet(window), QStringLiteral("/"));
    QWidget* page = navigator->push(route(app));
    // Sheets without a last step carry an empty function, and calling that would throw.
    if (arrange) {
      arrange(page);
    }
    return navigator;
  };
}

PageRoute codePage(AppContext& app) {
  return SettingsCodeInputPage::route(app);
}

// Two wrong codes: the cells keep the second, thin and red.
void afterTwoWrongCodes(QWidget* page) {
  // The cast is unchecked, so this step may only be paired with a route that builds a
  // SettingsCodeInputPage.
  PinCodeInput* input = static_cast<SettingsCodeInputPage*>(page)->input();
  // sendEvent delivers at once, without the event queue, so all four digits are handled before the
  // lines below run. The key is fixed to Key_1, so other digits need a matching key as well as
  // other text.
  for (const QChar digit : QStringLiteral("1111")) {
    QKeyEvent key(QEvent::KeyPress, Qt::Key_1, Qt::NoModifier, QString(digit));
    QCoreApplication::sendEvent(input, &key);
  }
  // Set after the typing, so these values have the last word over whatever the key presses change.
  input->setBorderWidth(2);
  input->setError(true);
  input->clearFocus();
}

// A new code on its way to the server.
void saving(QWidget* page) {
  auto* codePage = static_cast<SettingsCodeInputPage*>(page);
  // Only the visibility of the two widgets is switched here; no code is submitted.
  codePage->input()->hide();
  codePage->spinner()->show();
}

QList<GallerySheet> settingsSheets(AppContext& app) {
  // The enter and create sheets share one route and differ only in this panel's code.
  const DisplayPanel withCode = settingsPanel(true, QStringLiteral("2580"));
  const DisplayPanel withoutCode = settingsPanel(true, std::nullopt);
  return {
      {QStringLiteral("settings_code_enter"), settingsSheet(app, withCode, codePage)},
      {QStringLiteral("settings_code_create"), settingsSheet(app, withoutCode, codePage)},
      {QStringLiteral("settings_code_wrong_twice"),
       settingsSheet(app, withCode, codePage, afterTwoWrongCodes)},
      {QStringLiteral("settings_code_saving"), settingsSheet(app, withoutCode, codePage, saving)},
      {QStringLiteral("settings_list_paired"), settingsSheet(app, withCode, &SettingsPage::route)},
      {QStringLiteral("settings_list_unpaired"),
       settingsSheet(app, settingsPanel(false, std::nullopt), &SettingsPage::route)},
      {QStringLiteral("settings_camera_position"), settingsSheet(app, withCode, &CameraPositionPage::route)},
      {QStringLiteral("settings_display_name"), settingsSheet(app, withCode, &DisplayNamePage::route)},
      {QStringLiteral("settings_work_time"), settingsSheet(app, withCode, &WorkTimePage::route)},
      {QStringLiteral("settings_printers"), settingsSheet(app, withCode, &PrintersPage::route)},
  };
}

const GallerySheetRegistration kRegistration("settings", settingsSheets);

} // namespace
