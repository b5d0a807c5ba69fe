/*
 * Fills the widget with the child, without margins; the layout reparents it to the overlay.
 */
#include "ui/widgets/background_overlay.h"

#include <QVBoxLayout>

BackgroundOverlay::BackgroundOverlay(AppContext&, bool, QWidget* child, QWidget* parent) : QWidget(parent) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(child);
}
