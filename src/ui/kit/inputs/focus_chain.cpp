/*
 * Walks the window's circular focus chain from one widget and focuses the first that qualifies,
 * giving up once back at the start.
 */
#include "ui/kit/inputs/focus_chain.h"

#include <QWidget>

void moveFocusOn(QWidget* from) {
  for (QWidget* next = from->nextInFocusChain(); next && next != from; next = next->nextInFocusChain()) {
    // Descendants of `from` are passed over, so the focus leaves a composite widget instead of
    // landing inside it.
    if ((next->focusPolicy() & Qt::TabFocus) && next->isEnabled() && next->isVisibleTo(from->window()) &&
        next->window() == from->window() && !from->isAncestorOf(next)) {
      next->setFocus(Qt::TabFocusReason);
      return;
    }
  }
}
