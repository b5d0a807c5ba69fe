#pragma once

#include "core/domain/display_panel/display_panel.h"
#include "core/domain/image/image_model.h"
#include "state/session/session_controller.h"
#include "ui/app/app_context.h"
#include "ui/app/navigator.h"
#include "ui/pages/pairing/pairing_page.h"
#include "ui/theming/look.h"

#include <QSize>
#include <QString>

#include <functional>

class ImageLoader;
class QWidget;

// A white window of the size, for sheets that lay out widgets on their own.
QWidget* sheet(QSize window);

// A navigator of the window's size, attached to `app` as the shell's, with its notifications.
Navigator* shellNavigator(AppContext& app, QSize window);

// The gallery has no server: its pictures sit in the cache of a loader of its own beforehand, under
// addresses nobody answers (port 9 of this machine). The loader lives as long as the process.
QString nowhere(const QString& file);
ImageModel galleryImage(const QString& name, bool withPreview);
ImageLoader& galleryImages();

// A paired panel of five languages, for the language and region choices.
DisplayPanel panelOfFiveLanguages();

// A page of its own navigator on that panel, with what `open` puts over it or into it.
template <typename Open>
std::function<QWidget*(const Look&, QSize)> overShellPage(AppContext& app, Open open) {
  return [&app, open](const Look& look, QSize window) -> QWidget* {
    app.session()->updateDisplay(panelOfFiveLanguages());
    Navigator* navigator = shellNavigator(app, window);
    QWidget* page = sheet(window);
    navigator->push(page, PairingPage::routeName());
    open(app, look, page);
    return navigator;
  };
}
