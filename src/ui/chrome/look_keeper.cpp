/*
 * Holds one look for a page and applies it at construction, then again when the panel's colours or
 * the screen class of the root's size make it differ.
 */
#include "ui/chrome/look_keeper.h"

#include <QEvent>
#include <QWidget>

LookKeeper::LookKeeper(QWidget* root, std::shared_ptr<const IconFont> icons) : QObject(root), root_(root) {
  look_.icons = std::move(icons);
  look_.screen = screenClassFor(root->size());
  root->installEventFilter(this);
  applyLook(root_, look_);
}

void LookKeeper::setPanel(const PanelColors& panel) {
  Look next = look_;
  next.panel = panel;
  update(next);
}

bool LookKeeper::eventFilter(QObject* watched, QEvent* event) {
  if (watched == root_ && event->type() == QEvent::Resize) {
    Look next = look_;
    next.screen = screenClassFor(root_->size());
    update(next);
  }
  // The filter only listens; false lets the root handle its resize as usual.
  return false;
}

void LookKeeper::update(Look next) {
  if (next == look_) {
    return;
  }
  look_ = std::move(next);
  applyLook(root_, look_);
}
