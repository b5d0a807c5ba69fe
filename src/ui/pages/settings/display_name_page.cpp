/*
 * Edits the panel's name in a single field and stores it through the session. The field is filled
 * once, at construction, so a later change of the panel does not overwrite what is being typed.
 * Enter clicks the confirm button instead of calling save, so both ways run the button's
 * operation. A save that succeeds shows a notice and removes the page; one that fails leaves the
 * page and its text in place.
 */
#include "ui/pages/settings/display_name_page.h"

#include "state/session/session_controller.h"
#include "ui/app/app_context.h"
#include "ui/app/navigator.h"
#include "ui/chrome/look_keeper.h"
#include "ui/kit/buttons/extended_button.h"
#include "ui/kit/feedback/notification_host.h"
#include "ui/kit/inputs/labeled_text_field.h"
#include "ui/kit/layout/centered_column_area.h"
#include "ui/kit/localization/localization_scope.h"
#include "ui/kit/localization/retranslation.h"
#include "ui/kit/widget_tasks.h"
#include "ui/pages/settings/settings_page_frame.h"
#include "ui/theming/icon_glyphs.h"

#include <QVBoxLayout>

namespace {

// The gap above the button: 24, on a phone in portrait 16, on the terminal 40.
class NameColumn : public CenteredColumnArea {
public:
  using CenteredColumnArea::CenteredColumnArea;
  void setLook(const Look& look) override {
    CenteredColumnArea::setLook(look);
    // The window is measured, because the column's own shape does not tell how the device is held.
    // A phone window of 390 by 844 gets a gap of 16, and 24 when turned on its side.
    const bool portrait = window()->height() >= window()->width();
    rows()->setSpacing(look.isTerminal() ? 40 : look.isPhone() && portrait ? 16 : 24);
  }
};

} // namespace

PageRoute DisplayNamePage::route(AppContext& app) {
  return PageRoute{routeName(), [&app] { return new DisplayNamePage(app); }};
}

DisplayNamePage::DisplayNamePage(AppContext& app, QWidget* parent)
    : QWidget(parent), app_(app), frame_(new SettingsPageFrame(app, {}, this)), field_(new LabeledTextField),
      confirm_(new ExtendedButton(ExtendedButtonType::primary)) {
  auto* column = new NameColumn(settingsFormWidths());
  column->rows()->addWidget(field_);
  column->rows()->addWidget(confirm_);
  frame_->setContent(column);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(frame_);

  const std::optional<DisplayPanel>& panel = app.session()->state().displayPanel;
  field_->setText(panel ? panel->name : QString());
  field_->editor()->setInputMethodHints(Qt::ImhEmailCharactersOnly | Qt::ImhNoAutoUppercase);
  // A returned text is the error to show, and nullopt means valid. Just the empty text fails: a
  // name of spaces passes. The message is looked up at each check, so it follows the language.
  field_->setValidator([this](const QString& text) {
    return text.isEmpty() ? std::optional(l10nOf(this).pleaseCheckYourInput()) : std::nullopt;
  });
  confirm_->setExpand(true);
  confirm_->setTrailingIcon(IconGlyph::chevronRight);
  // The button is busy only while its own save runs, never for the session's other work.
  confirm_->setOperation([this] { return save(); });
  connect(field_, &LabeledTextField::submitted, confirm_, &QAbstractButton::click);

  retranslateWith(this, [this](const L10n& l10n) {
    frame_->setTitle(l10n.displayName());
    field_->setHint(l10n.enterDisplayName());
    confirm_->setLabel(l10n.confirm());
  });
  routeSessionFailures(app, this);
  keepLook(this, *app.session(), app.icons());
}

QCoro::Task<> DisplayNamePage::save() {
  if (!field_->validate()) {
    co_return;
  }
  const bool saved = co_await whileAlive(this, app_.session()->updateDisplayName(field_->text()));
  if (!saved) {
    co_return;
  }
  // The notice comes before the removal, since its words are looked up through this page. Without
  // a notification host or a navigator, that step is skipped.
  if (NotificationHost* notifications = app_.notifications()) {
    notifications->showText(l10nOf(this).saved());
  }
  if (Navigator* navigator = app_.navigator()) {
    // Removes the route of this page rather than whichever is on top, so a page opened above it
    // during the save is not the one taken away.
    navigator->remove(navigator->routeOf(this));
  }
}
