#include "ui/widgets/themed.h"

#include <QWidget>

void applyLook(QWidget* root, const Look& look) {
  if (auto* themed = dynamic_cast<Themed*>(root)) {
    themed->setLook(look);
  }
  for (QWidget* child : root->findChildren<QWidget*>()) {
    if (auto* themed = dynamic_cast<Themed*>(child)) {
      themed->setLook(look);
    }
  }
}
