/*
 * Walks up from a widget and, in each scroll area whose content holds it, animates the vertical
 * bar towards the widget's top within that content.
 */
#include "ui/kit/layout/scroll_into_view.h"

#include <QPropertyAnimation>
#include <QScrollArea>
#include <QScrollBar>

#include <algorithm>

namespace {
constexpr int kScrollMs = 300;
} // namespace

void scrollIntoView(QWidget* widget) {
  for (QWidget* ancestor = widget->parentWidget(); ancestor; ancestor = ancestor->parentWidget()) {
    auto* area = qobject_cast<QScrollArea*>(ancestor);
    if (!area || !area->widget() || !area->widget()->isAncestorOf(widget)) {
      continue;
    }
    QScrollBar* bar = area->verticalScrollBar();
    const int top = widget->mapTo(area->widget(), QPoint(0, 0)).y();
    // Two animations on one bar would fight over its value. The name finds one still running, as
    // finished ones delete themselves, and deleting null does nothing.
    delete bar->findChild<QPropertyAnimation*>(QStringLiteral("fieldScroll"), Qt::FindDirectChildrenOnly);
    auto* move = new QPropertyAnimation(bar, "value", bar);
    move->setObjectName(QStringLiteral("fieldScroll"));
    move->setDuration(kScrollMs);
    move->setEasingCurve(QEasingCurve::InOutQuad);
    move->setStartValue(bar->value());
    // Not clamped to the present range: a message line just shown makes it grow before the end.
    move->setEndValue(std::max(top, bar->minimum()));
    move->start(QAbstractAnimation::DeleteWhenStopped);
  }
}
