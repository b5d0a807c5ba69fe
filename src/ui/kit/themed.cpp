#include "ui/kit/themed.h"

#include <QPointer>
#include <QWidget>

void applyLook(QWidget* root, const Look& look) {
  if (auto* themed = dynamic_cast<Themed*>(root)) {
    themed->setLook(look);
  }
  // A piece may rebuild its own widgets for the new look, so the list is held by guarded pointers.
  const QList<QWidget*> children = root->findChildren<QWidget*>();
  const QList<QPointer<QWidget>> guarded(children.begin(), children.end());
  for (const QPointer<QWidget>& child : guarded) {
    if (auto* themed = child ? dynamic_cast<Themed*>(child.data()) : nullptr) {
      themed->setLook(look);
    }
  }
}
