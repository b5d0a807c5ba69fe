#include "ui/chrome/home_button.h"

#include "core/async/spawn.h"
#include "ui/app/navigator.h"
#include "ui/kit/widget_tasks.h"
#include "ui/modals/return_to_start_dialog.h"
#include "ui/theming/icon_glyphs.h"

HomeButton::HomeButton(Navigator& navigator, bool confirm, const Look& look, QWidget* parent)
    : ExtendedButton(ExtendedButtonType::square, look, parent), navigator_(&navigator), confirm_(confirm),
      questionTimeout_(ReturnToStartDialog::kUntouched) {
  setButtonSize(ExtendedButtonSize::medium);
  setSquareIcon(IconGlyph::house);
  // An icon alone, like the bar's other square buttons: named in English in every language.
  setAccessibleName(QStringLiteral("Home"));
  // The question is pushed at once and covers the button, so a second tap cannot ask twice.
  QObject::connect(this, &QAbstractButton::clicked, this, [this] { spawn(confirmHome()); });
}

QCoro::Task<> HomeButton::confirmHome() {
  if (confirm_ && navigator_) {
    const Look shown = look();
    const std::optional<bool> answer =
        co_await whileAlive(this, ReturnToStartDialog::show(*navigator_, shown, questionTimeout_));
    // The page may have left the stack while the question was open: then it leads nowhere.
    if (!navigator_ || !navigator_->routeOf(this) || answer != true) {
      co_return;
    }
  }
  Q_EMIT homeRequested();
}
