/*
 * Gives an expanded child a stretch of 1 and an Expanding policy along the layout's direction,
 * leaving its policy across that direction as it was.
 */
#include "ui/kit/layout/expanded_wrapper.h"

#include <QBoxLayout>
#include <QWidget>

void addExpanded(QBoxLayout* layout, QWidget* child, bool expand) {
  if (expand) {
    const bool row = layout->direction() == QBoxLayout::LeftToRight || layout->direction() == QBoxLayout::RightToLeft;
    QSizePolicy policy = child->sizePolicy();
    (row ? policy.setHorizontalPolicy(QSizePolicy::Expanding) : policy.setVerticalPolicy(QSizePolicy::Expanding));
    child->setSizePolicy(policy);
  }
  layout->addWidget(child, expand ? 1 : 0);
}
