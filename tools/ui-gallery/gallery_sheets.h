#pragma once

#include "ui/theming/look.h"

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

// Sheets that show furniture of the shell work in `app`, each attaching its own navigator.
QList<GallerySheet> gallerySheets(AppContext& app);
