#pragma once

#include "ui/theming/look.h"

#include <QCoro/QCoroTask>

class AppContext;

// The server regions that drop down below the top bar's region button: the two cloud regions and a
// server of the operator's own, typed in a dialog. A choice goes to the session, which pairs anew.
// Ends when the overlay closes.
class DataHostRegionSelectionOverlay {
public:
  static QCoro::Task<> show(AppContext& app, const Look& look, int top, int right);
};
