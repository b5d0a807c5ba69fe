#include "ui/widgets/themed.h"

#include <QPointer>
#include <QWidget>

void applyLook(QWidget* root, const Look& look) {
  if (auto* themed = dynamic_cast<Themed*>(root)) {
    themed->setLook(look);
  }
  // A widget restyled here may replace widgets of its own (the top bar its logo): those gone since
  // the list was taken are skipped.
  QList<QPointer<QWidget>> children;
  for (QWidget* child : root->findChildren<QWidget*>()) {
    children.append(child);
  }
  for (const QPointer<QWidget>& child : children) {
    if (auto* themed = child ? dynamic_cast<Themed*>(child.data()) : nullptr) {
      themed->setLook(look);
    }
  }
}
