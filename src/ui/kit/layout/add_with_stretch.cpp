/*
 * Adds a child to a box layout, first making a stretched child's size policy Expanding along the
 * layout's direction only, so its other dimension keeps its policy.
 */
#include "ui/kit/layout/add_with_stretch.h"

#include <QBoxLayout>
#include <QWidget>

void addWithStretch(QBoxLayout* layout, QWidget* child, bool stretch) {
  if (stretch) {
    const bool row =
        layout->direction() == QBoxLayout::LeftToRight || layout->direction() == QBoxLayout::RightToLeft;
    QSizePolicy policy = child->sizePolicy();
    (row ? policy.setHorizontalPolicy(QSizePolicy::Expanding)
         : policy.setVerticalPolicy(QSizePolicy::Expanding));
    child->setSizePolicy(policy);
  }
  layout->addWidget(child, stretch ? 1 : 0);
}
