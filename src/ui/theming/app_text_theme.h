#pragma once

#include "ui/theming/text_style.h"

// The twelve text styles of the screens, all Inter in black.
struct AppTextTheme {
  TextStyle semibold100{100, 600, 1.0};
  TextStyle semibold44{44, 600, 1.18};
  TextStyle semibold34{34, 600, 1.18};
  TextStyle semibold28{28, 600, 1.28};
  TextStyle semibold24{24, 600, 1.07};
  TextStyle semibold20{20, 600, 1.2};
  TextStyle semibold17{17, 600, 1.23};
  TextStyle semibold14{14, 600, 1.2};
  TextStyle regular24{24, 400, 1.167};
  TextStyle regular20{20, 400, 1.4};
  TextStyle regular17{17, 400, 1.23};
  TextStyle regular15{15, 400, 1.2};
};
