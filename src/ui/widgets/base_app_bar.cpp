/*
 * Keeps the options and the look, and fixes the bar's height by the look: 72 on a phone, 208 on a
 * terminal, otherwise 120.
 */
#include "ui/widgets/base_app_bar.h"

BaseAppBar::BaseAppBar(AppContext& app, AppBarOptions options, const Look& look, QWidget* parent)
    : QWidget(parent), app_(app), options_(std::move(options)) {
  setLook(look);
}

void BaseAppBar::setTitleVisible(bool) {}

void BaseAppBar::followScrolling(QAbstractScrollArea*) {}

void BaseAppBar::setLook(const Look& look) {
  look_ = look;
  setFixedHeight(look.isPhone() ? 72 : look.isTerminal() ? 208 : 120);
}
