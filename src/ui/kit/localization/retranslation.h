#pragma once

#include "l10n/l10n.h"

#include <functional>

class QWidget;

// Gives a widget its texts now and again whenever its localization scope changes language (the scope
// sends QEvent::LanguageChange through its subtree). The texts are those of the widget's nearest scope.
void retranslateWith(QWidget* widget, std::function<void(const L10n&)> setTexts);
