#pragma once

#include "ui/theming/look.h"

#include <QCoro/QCoroTask>

class AppContext;
class LocalizationScope;

// The list of languages that drops down below the top bar's language button. With a page language
// (the pairing page's) it lists every supported language and changes only that; otherwise the panel's
// languages, and a choice becomes the session's language. Ends when the overlay closes.
class LanguageSelectionOverlay {
public:
  static QCoro::Task<> show(AppContext& app, const Look& look, LocalizationScope* pageLocale, int top, int right);
};
