#pragma once

#include "ui/theming/look.h"

#include <QList>
#include <QSize>
#include <QString>

#include <functional>

class AppContext;
class QWidget;

// One picture of the gallery: a name and what it shows, built for a look inside a window of a size.
struct GallerySheet {
  QString name;
  std::function<QWidget*(const Look& look, QSize window)> build;
};

// The sheets of one page or one group of widgets. Sheets that show furniture of the shell work in
// `app`, each attaching its own navigator.
using GallerySheetGroup = QList<GallerySheet> (*)(AppContext& app);

// Registers a group at start-up: each sheet file holds one at namespace scope, so that a new page
// brings its sheets with its own file.
struct GallerySheetRegistration {
  GallerySheetRegistration(const char* name, GallerySheetGroup group);
};

// Every registered sheet, the groups in the order of their names.
QList<GallerySheet> gallerySheets(AppContext& app);
