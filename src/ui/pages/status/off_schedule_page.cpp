/*
 * Tells a visitor when a closed resource opens next, and gives way to the start page once the
 * resource is available or the panel allows use off schedule. Session changes, resource changes
 * and a repeating timer drive it, and each of them leads to showAvailability for the texts and to
 * leaveWhenAvailable for the exit. Both methods read the controllers' present state and the app's
 * clock on every call, so the page keeps no copy of the schedule that could go stale.
 */
#include "ui/pages/status/off_schedule_page.h"

#include "core/domain/time/date_time_utils.h"
#include "core/domain/time/time_zone_lookup.h"
#include "state/resource/resource_details_controller.h"
#include "state/session/session_controller.h"
#include "ui/app/app_context.h"
#include "ui/app/state_binding.h"
#include "ui/kit/localization/localization_scope.h"
#include "ui/kit/localization/retranslation.h"
#include "ui/pages/status/status_page_frame.h"
#include "ui/theming/app_color_theme.h"
#include "ui/theming/app_text_theme.h"
#include "ui/theming/icon_glyphs.h"
#include "ui/utilities/date_format.h"

#include <QVBoxLayout>

namespace {

StatusPageDesign design() {
  const AppTextTheme text;
  // The last value is showBack: this page asks for a back button, which the configuration pages
  // leave off.
  return {IconGlyph::circleInfo,
          AppColorTheme().error,
          std::nullopt,
          {.fallback = text.semibold44, .mobile = text.semibold28, .terminal = scale(text.semibold44)},
          {.fallback = text.semibold24, .mobile = text.regular15, .terminal = scale(text.semibold24)},
          true};
}

// The start in the panel's zone; in the device's when the panel has none or names a zone the
// database does not know.
ZonedDateTime inPanelZone(const DateTime& start, const std::optional<DisplayPanel>& panel) {
  if (panel) {
    // An unknown zone name costs only the panel's zone: the exception ends here and the fallback
    // below still gives a time.
    try {
      return toTimezoneLocal(start, panel->timezone);
    } catch (const UnknownTimeZone&) {
    }
  }
  return toTimezoneLocal(start, std::nullopt);
}

// The first period of the list, as the server ordered it, that starts after now.
QString availabilityLine(const L10n& l10n, const QList<AvailabilityPeriod>& periods, TimePoint now,
                         const SessionState& session) {
  // Strictly later than now, so a period that has begun is passed over even while it runs. At
  // 10:00, with starts at 08:00, 13:00 and 18:00, the result is 13:00.
  const auto next = std::find_if(periods.begin(), periods.end(), [now](const AvailabilityPeriod& period) {
    return period.startDate.instant() > now;
  });
  // Also the way out for an empty list.
  if (next == periods.end()) {
    return l10n.notAvailable();
  }
  const QString time = DateFormat(QStringLiteral("Hm"), session.locale)
                           .format(inPanelZone(next->startDate, session.displayPanel));
  // Today or not is the device's day.
  const QTimeZone device = QTimeZone::systemTimeZone();
  // Both instants go through one zone, as a calendar day means nothing without it: on a device at
  // UTC+2, 21:30 and 22:30 UTC fall on different days.
  const bool today =
      isSameDayAs(ZonedDateTime(next->startDate.instant(), device), ZonedDateTime(now, device));
  return today ? l10n.availableFromTime(time) : l10n.availableFromTomorrowTime(time);
}

} // namespace

PageRoute OffSchedulePage::route(AppContext& app, const QString& resourceId) {
  // The id is captured as a copy because the factory may run after the caller's string is gone;
  // app is only referenced and must live on.
  return PageRoute{routeName(), [&app, resourceId] { return new OffSchedulePage(app, resourceId); }};
}

OffSchedulePage::OffSchedulePage(AppContext& app, QString resourceId, QWidget* parent)
    : QWidget(parent), app_(app), resourceId_(std::move(resourceId)),
      frame_(new StatusPageFrame(app, design(), this)) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(frame_);

  retranslateWith(this, [this](const L10n&) { showAvailability(); });
  bindState(
      this, *app.session(),
      [](const SessionState& session) { return std::make_pair(session.displayPanel, session.locale); },
      [this](const auto&) { showAvailability(); });
  bindState(
      this, *app.resourceDetails(),
      [this](const ResourceDetailsState& state) { return state.availability.value(resourceId_); },
      [this](const auto&) { showAvailability(); });
  // Whatever the holders publish, the page looks again; their content is read afresh.
  connect(app.session().get(), &SessionController::stateChanged, this, &OffSchedulePage::leaveWhenAvailable);
  connect(app.resourceDetails().get(), &ResourceDetailsController::stateChanged, this,
          &OffSchedulePage::leaveWhenAvailable);
  // The default coarse timer may shift its timeouts by a share of the interval, which would add to
  // the wait after an opening.
  check_.setTimerType(Qt::PreciseTimer);
  // Starting before the connection below loses nothing, since timeouts are delivered by the event
  // loop and not from within start().
  check_.start(app.durations().offScheduleCheckInterval);
  connect(&check_, &QTimer::timeout, this, [this] {
    // The next opening may have begun since the line was written.
    showAvailability();
    // Comes second because it may put another page in this one's place.
    leaveWhenAvailable();
  });
}

void OffSchedulePage::showAvailability() {
  const SessionState& session = app_.session()->state();
  // An id without an entry gives an empty list, which ends in the not-available line.
  const QList<AvailabilityPeriod> periods = app_.resourceDetails()->state().availability.value(resourceId_);
  frame_->setTexts(availabilityLine(l10nOf(this), periods, app_.clock().now(), session),
                   closedMessageOf(session.displayPanel, session.locale));
}

void OffSchedulePage::leaveWhenAvailable() {
  const SessionState& session = app_.session()->state();
  const ResourceDetailsState& resources = app_.resourceDetails()->state();
  // Without a panel nothing is allowed off schedule, so then only the resource's own availability
  // can release the page.
  const bool allowed = session.displayPanel && session.displayPanel->allowOffSchedule;
  if (!allowed && !resources.isResourceAvailableAtTheMoment(resourceId_, app_.clock().now())) {
    return;
  }
  // Resources that are not loaded count as an empty list here, where ConfigurationStatePage would
  // wait for them.
  leaveForStartPage(app_, this, routeName(), session.displayPanel,
                    resources.resources.value_or(QList<Resource>{}));
}
