/*
 * Lets staff pick the two ends of the working time, each through a time dialog. Session changes
 * arrive in `apply`, which keeps them in `shown_` for the later steps and fills both fields, a
 * time picked on this page going before the stored one. A pick runs from the dialog into
 * `picked_`, then through `apply` onto the screen, and last into a save that runs on by itself.
 * `arrange` places the fields by both look and size.
 */
#include "ui/pages/settings/work_time_page.h"

#include "state/session/session_controller.h"
#include "ui/app/app_context.h"
#include "ui/app/state_binding.h"
#include "ui/chrome/look_keeper.h"
#include "ui/kit/feedback/notification_host.h"
#include "ui/kit/inputs/selection_dropdown_button.h"
#include "ui/kit/layout/centered_column_area.h"
#include "ui/kit/localization/localization_scope.h"
#include "ui/kit/localization/retranslation.h"
#include "ui/kit/widget_tasks.h"
#include "ui/modals/time_picker_dialog.h"
#include "ui/pages/settings/settings_page_frame.h"
#include "ui/utilities/date_format.h"

#include <QBoxLayout>
#include <QTimeZone>

namespace {

// Used on screens other than phones; `arrange` has its own gaps for those.
const ScreenClassChoice<int> kGap{.fallback = 20, .terminal = 40};

// Without a panel, or with a zone id Qt does not know, the system's zone stands in, so the caller
// gets a zone to work with either way.
QTimeZone zoneOf(const std::optional<DisplayPanel>& panel) {
  const QTimeZone zone(panel ? panel->timezone.toUtf8() : QByteArray());
  return zone.isValid() ? zone : QTimeZone::systemTimeZone();
}

} // namespace

PageRoute WorkTimePage::route(AppContext& app) {
  return PageRoute{routeName(), [&app] { return new WorkTimePage(app); }};
}

WorkTimePage::WorkTimePage(AppContext& app, QWidget* parent)
    : QWidget(parent), app_(app), frame_(new SettingsPageFrame(app, {}, this)),
      fields_{new SelectionDropdownButton(SelectionDropdownButton::Mode::picker),
              new SelectionDropdownButton(SelectionDropdownButton::Mode::picker)} {
  auto* area = new CenteredColumnArea(settingsFormWidths());
  auto* pair = new QWidget;
  pair_ = new QBoxLayout(QBoxLayout::LeftToRight, pair);
  pair_->setContentsMargins(0, 0, 0, 0);
  for (End end : {End::from, End::to}) {
    // The enum's value is the index into both `fields_` and `picked_`: `from` is 0 and `to` is 1,
    // so the two arrays and the enum must keep the same order.
    SelectionDropdownButton* field = fields_[static_cast<size_t>(end)];
    pair_->addWidget(field, 1, Qt::AlignTop);
    field->setPicker([this, end] { return pick(end); });
  }
  area->rows()->addWidget(pair);
  frame_->setContent(area);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(frame_);

  retranslateWith(this, [this](const L10n& l10n) {
    frame_->setTitle(l10n.workTime());
    field(End::from)->setLabel(l10n.from());
    field(End::to)->setLabel(l10n.to());
  });
  bindState(
      this, *app.session(),
      [](const SessionState& state) {
        return Shown{state.displayPanel, state.locale};
      },
      [this](const Shown& shown) { apply(shown); });
  routeSessionFailures(app, this);
  keepLook(this, *app.session(), app.icons());
}

// Reads `shown_`, so `apply` must have stored the panel first. Adding seconds to midnight wraps at
// 24 hours: a stored 26:30 is 95400 seconds and comes out as 02:30.
std::optional<QTime> WorkTimePage::storedTime(End end) const {
  const std::optional<TimeOfDay> stored = !shown_.panel      ? std::nullopt
                                          : end == End::from ? shown_.panel->activeFrom
                                                             : shown_.panel->activeTo;
  if (!stored) {
    return std::nullopt;
  }
  // Read as the wall time itself, never placed on today's calendar, where a clock change could skip it;
  // an hour past 23 runs on into the next day, as the panel's hours read it.
  return QTime(0, 0).addSecs(stored->hour * 3600 + stored->minute * 60);
}

void WorkTimePage::apply(const Shown& shown) {
  shown_ = shown;
  const DateFormat format(QStringLiteral("Hm"), shown.locale);
  for (End end : {End::from, End::to}) {
    // The picked time wins, so a session update that still carries the old time does not undo what
    // staff see.
    const std::optional<QTime> value =
        picked_[static_cast<size_t>(end)] ? picked_[static_cast<size_t>(end)] : storedTime(end);
    field(end)->setPicked(value ? std::optional(SelectionItem{format.format(*value), QString()})
                                : std::nullopt);
  }
}

// Tells the field whether a time was picked; a missing navigator or a dismissed dialog gives false
// and changes nothing.
QCoro::Task<bool> WorkTimePage::pick(End end) {
  Navigator* navigator = app_.navigator();
  if (!navigator) {
    co_return false;
  }
  const size_t index = static_cast<size_t>(end);
  // The dialog opens at the time picked last, else at the stored one, else at the present time in
  // the panel's zone.
  const QTime initial = picked_[index].value_or(
      storedTime(end).value_or(ZonedDateTime(app_.clock().now(), zoneOf(shown_.panel)).time()));
  const std::optional<QTime> picked =
      co_await whileAlive(this, TimePickerDialog::show(*navigator, look_, initial));
  if (!picked) {
    co_return false;
  }
  // Recorded before the save starts, so the field shows the new time while the save runs. The save
  // is spawned and not awaited, which lets the pick finish at once.
  picked_[index] = *picked;
  apply(shown_);
  spawn(whileAlive(this, save(end, TimeOfDay{picked->hour(), picked->minute()})));
  co_return true;
}

QCoro::Task<> WorkTimePage::save(End end, TimeOfDay time) {
  // Only the picked end is filled: picking 17:30 for "To" sends nothing for "From" and 17:30 for
  // "To". The notice appears on success alone; failures the session publishes take the route set
  // up in the constructor.
  const bool saved = co_await whileAlive(
      this, app_.session()->updateStartEndDisplayTime(end == End::from ? std::optional(time) : std::nullopt,
                                                      end == End::to ? std::optional(time) : std::nullopt));
  if (saved) {
    if (NotificationHost* notifications = app_.notifications()) {
      notifications->showText(l10nOf(this).saved());
    }
  }
}

void WorkTimePage::setLook(const Look& look) {
  look_ = look;
  arrange();
}

void WorkTimePage::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  arrange();
}

// Depends on look and size alike, so both `setLook` and `resizeEvent` call it. A phone of 360 by
// 800 stacks the fields with a gap of 16, one of 800 by 360 sets them side by side with 24. A
// terminal keeps them side by side with 40 in either orientation, and a square page does not count
// as portrait.
void WorkTimePage::arrange() {
  const bool portrait = height() > width();
  const bool stacked = look_.isPhone() && portrait;
  pair_->setDirection(stacked ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
  pair_->setSpacing(look_.isPhone() ? (portrait ? 16 : 24) : kGap.choose(look_.screen));
}
