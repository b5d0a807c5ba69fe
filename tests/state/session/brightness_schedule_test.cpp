/*
 * Checks how bright the screen should be at a moment and when that answer next changes, from a
 * panel's active hours, active weekdays, dimmed brightness and time zone. Rows describe those
 * settings as a small set of hours, which is laid over the JSON fixture, and compare both the
 * level and the next switch. The last test covers the parsing of the weekday list by itself.
 */
#include "state/session/brightness_schedule.h"

#include "support/json_fixture.h"

#include <QTest>

namespace {

const QTimeZone kBerlin("Europe/Berlin");

// A wall time in Berlin; 2026-12-16 is a Wednesday, 2026-12-19 a Saturday.
TimePoint berlin(int day, int hour, int minute = 0) {
  // The month is fixed to December, so Berlin is at UTC+1 throughout: berlin(16, 12) is 11:00 UTC.
  return ZonedDateTime::atWallTime(QDate(2026, 12, day), QTime(hour, minute), kBerlin)->instant();
}

// By default Monday to Friday from 08:00 to 18:00, dimmed to 30 percent outside, which the rows
// expect as level 0.3.
struct Hours {
  std::optional<TimeOfDay> from{TimeOfDay{8, 0}};
  std::optional<TimeOfDay> to{TimeOfDay{18, 0}};
  std::optional<QString> days{QStringLiteral("1,2,3,4,5")};
  std::optional<double> brightness{30.0};
  QString zone{QStringLiteral("Europe/Berlin")};
};

DisplayPanel panelWith(const Hours& hours) {
  DisplayPanel panel = DisplayPanel::fromJson(
      loadJsonFixture(QStringLiteral("core/domain/display_panel/fixtures/panel.json")));
  panel.activeFrom = hours.from;
  panel.activeTo = hours.to;
  panel.activeDays = hours.days;
  panel.brightness = hours.brightness;
  panel.timezone = hours.zone;
  return panel;
}

// The end lies before the start, so the period runs from 22:00 into the next morning at 06:00. The
// days name the day on which it starts.
Hours overnight(const char* days) {
  return Hours{TimeOfDay{22, 0}, TimeOfDay{6, 0}, QString::fromLatin1(days), 30.0,
               QStringLiteral("Europe/Berlin")};
}

Hours withDays(std::optional<QString> days) {
  Hours hours;
  hours.days = std::move(days);
  return hours;
}

Hours withBrightness(std::optional<double> brightness) {
  Hours hours;
  hours.brightness = brightness;
  return hours;
}

} // namespace

Q_DECLARE_METATYPE(std::optional<DisplayPanel>)
Q_DECLARE_METATYPE(BrightnessStep)

class BrightnessScheduleTest : public QObject {
  Q_OBJECT
private Q_SLOTS:
  void steps_data() {
    QTest::addColumn<std::optional<DisplayPanel>>("panel");
    QTest::addColumn<TimePoint>("now");
    QTest::addColumn<BrightnessStep>("expected");
    const auto panel = [](const Hours& hours) { return std::optional(panelWith(hours)); };
    // No next moment means that there is no switch to wait for.
    const BrightnessStep full{1.0, std::nullopt};

    QTest::newRow("weekday inside the hours: full until the end")
        << panel({}) << berlin(16, 12) << BrightnessStep{1.0, berlin(16, 18)};
    QTest::newRow("weekday before the start: dim until today's start")
        << panel({}) << berlin(16, 7) << BrightnessStep{0.3, berlin(16, 8)};
    QTest::newRow("weekday after the end: dim until tomorrow's start")
        << panel({}) << berlin(16, 19) << BrightnessStep{0.3, berlin(17, 8)};
    QTest::newRow("at the start: inside")
        << panel({}) << berlin(16, 8) << BrightnessStep{1.0, berlin(16, 18)};
    // The start belongs to the hours and the end does not: 08:00 sharp is full, 18:00 sharp is
    // already dim.
    QTest::newRow("at the end: outside") << panel({}) << berlin(16, 18) << BrightnessStep{0.3, berlin(17, 8)};
    // The next switch is Sunday's 08:00 although Sunday is no active day either: the step points
    // to the next start time, whatever the weekday.
    QTest::newRow("weekend: dim until the next day's start")
        << panel({}) << berlin(19, 12) << BrightnessStep{0.3, berlin(20, 8)};
    QTest::newRow("weekend without a brightness: 100 %")
        << panel(withBrightness(std::nullopt)) << berlin(19, 12) << BrightnessStep{1.0, berlin(20, 8)};
    // The setting is a percentage and the level a fraction, so 150 is held at 1.0 and, in the next
    // row, -20 at 0.0.
    QTest::newRow("brightness above 100 is clamped")
        << panel(withBrightness(150.0)) << berlin(19, 12) << BrightnessStep{1.0, berlin(20, 8)};
    QTest::newRow("brightness below 0 is clamped")
        << panel(withBrightness(-20.0)) << berlin(19, 12) << BrightnessStep{0.0, berlin(20, 8)};
    QTest::newRow("from equal to to: full, no switch")
        << panel(Hours{TimeOfDay{9, 0}, TimeOfDay{9, 0}}) << berlin(16, 12) << full;
    QTest::newRow("no hours: full, no switch")
        << panel(Hours{std::nullopt, std::nullopt}) << berlin(16, 12) << full;
    QTest::newRow("no panel: full, no switch") << std::optional<DisplayPanel>() << berlin(16, 12) << full;
    QTest::newRow("a zone the database does not know: full, no switch")
        << panel(Hours{TimeOfDay{8, 0}, TimeOfDay{18, 0}, QStringLiteral("1"), 30.0,
                       QStringLiteral("Mars/Olympus")})
        << berlin(16, 12) << full;
    QTest::newRow("7 is Sunday") << panel(withDays(QStringLiteral("7"))) << berlin(20, 12)
                                 << BrightnessStep{1.0, berlin(20, 18)};
    QTest::newRow("0 is Sunday") << panel(withDays(QStringLiteral("0"))) << berlin(20, 12)
                                 << BrightnessStep{1.0, berlin(20, 18)};
    // Saturday noon stays dim, so the unreadable "x" is dropped and does not turn into some
    // weekday.
    QTest::newRow("a part that is no number is not Saturday")
        << panel(withDays(QStringLiteral("1, x"))) << berlin(19, 12) << BrightnessStep{0.3, berlin(20, 8)};
    QTest::newRow("numbers with spaces count")
        << panel(withDays(QStringLiteral(" 6 ,x"))) << berlin(19, 12) << BrightnessStep{1.0, berlin(19, 18)};
    // Wednesday noon lies between 08:00 and 18:00, yet without active days it is dim, and the step
    // still names the next start, Thursday 08:00.
    QTest::newRow("no active days: never inside")
        << panel(withDays(std::nullopt)) << berlin(16, 12) << BrightnessStep{0.3, berlin(17, 8)};
    QTest::newRow("over midnight, evening of an active day: full until the morning")
        << panel(overnight("3")) << berlin(16, 23) << BrightnessStep{1.0, berlin(17, 6)};
    // Thursday 01:00 belongs to the period that began on Wednesday at 22:00, so it is Wednesday's
    // being active that counts, and the switch comes at 06:00 the same morning.
    QTest::newRow("over midnight, the night after an active day: still full")
        << panel(overnight("3")) << berlin(17, 1) << BrightnessStep{1.0, berlin(17, 6)};
    // Wednesday 01:00 would belong to Tuesday's period, and Tuesday is not active, so it is dim
    // until Wednesday's own start at 22:00.
    QTest::newRow("over midnight, early on an active day after an inactive one: dim until the evening")
        << panel(overnight("3")) << berlin(16, 1) << BrightnessStep{0.3, berlin(16, 22)};
    QTest::newRow("over midnight, evening of an inactive day")
        << panel(overnight("3")) << berlin(17, 23) << BrightnessStep{0.3, berlin(18, 22)};
  }

  void steps() {
    QFETCH(std::optional<DisplayPanel>, panel);
    QFETCH(TimePoint, now);
    QFETCH(BrightnessStep, expected);
    const BrightnessStep step = brightnessStepAt(panel, now);
    // QCOMPARE gives floating-point values a small tolerance, so a level computed from a
    // percentage need not match 0.3 to the last bit.
    QCOMPARE(step.level, expected.level);
    QCOMPARE(step.next, expected.next);
  }

  void activeWeekdaysAreTakenModuloSeven() {
    // Order and repeats are kept: 7 and 0 both become 0, -1 wraps to 6 and 8 to 1, while "x" and
    // the empty last part are left out.
    QCOMPARE(activeWeekdays(QStringLiteral("1,7,0,-1,8,x,")), (QList<int>{1, 0, 0, 6, 1}));
    QCOMPARE(activeWeekdays(std::nullopt), QList<int>());
  }
};

QTEST_GUILESS_MAIN(BrightnessScheduleTest)
#include "brightness_schedule_test.moc"
