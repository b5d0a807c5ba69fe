/*
 * Checks how a checkout date field shows a stored date, offers it in the picker dialog and writes
 * the choice back to the flow's result. Each test builds a form with a single field, opens the
 * picker by a click on its header, turns the wheels and closes the dialog with OK or Cancel. The
 * process runs in one time zone and the panel is put in another, so a value read on the wrong
 * clock shows up as a wrong hour or day. The zone is set in main before the application exists,
 * and the tests depend on that.
 */
#include "core/domain/checkout_form/nested_keys.h"
#include "ui/app/navigator.h"
#include "ui/kit/buttons/extended_button.h"
#include "ui/kit/inputs/selection_dropdown_button.h"
#include "ui/kit/inputs/wheel_column.h"
#include "ui/modals/date_picker_dialog.h"
#include "ui/pages/checkout/form/checkout_date_field.h"
#include "ui/pages/checkout/forms_page.h"

#include "support/checkout_form_fixture.h"

#include <QApplication>
#include <QTest>
#include <QTimeZone>

#include <ctime>

namespace {

// Used as a path into nested answers and, as it stands, as the label at the start of the header
// text.
const QString kKey = QStringLiteral("booking.start");

// A missing answer comes back as an empty string.
QString storedAt(const CheckoutFormFixture& form) {
  return getNestedKey(form.flow->state().result, kKey).value_or(QJsonValue()).toString();
}

// An empty stored text means no answer is set. The cast is unchecked, so only the date and
// datetime types may be passed.
CheckoutDateField* buildField(CheckoutFormFixture& form, CheckoutComponentType type, const QString& stored,
                              const QStringList& rules = {}) {
  QJsonObject answers;
  if (!stored.isEmpty()) {
    setNestedKeyValue(answers, kKey, stored);
  }
  form.build({withRules(formComponent(type, kKey), rules)}, answers);
  return static_cast<CheckoutDateField*>(form.control(kKey));
}

DatePickerDialog* openPicker(CheckoutFormFixture& form, CheckoutDateField* field) {
  QTest::mouseClick(field->dropdown()->header(), Qt::LeftButton);
  DatePickerDialog* dialog = nullptr;
  // On failure the macro leaves the enclosing function with a bare return, which a function
  // returning a pointer does not allow. Inside the lambda it only ends the lambda, and a timeout
  // yields a null dialog.
  [&] { QTRY_VERIFY((dialog = form.app.navigator().findChild<DatePickerDialog*>())); }();
  return dialog;
}

} // namespace

// The device runs in New York; the panel's business is in Tokyo.
class CheckoutDateFieldWidgetTest : public QObject {
  Q_OBJECT
private Q_SLOTS:
  // 08:30 in Tokyo is 19:30 on June 9 in New York, so using the device's clock would change both
  // the hour and the day checked here. The picked time keeps the panel's +09:00.
  void aDateTimeIsShownAndPickedOnThePanelsClock() {
    CheckoutFormFixture form;
    form.showPanelInZone(QStringLiteral("Asia/Tokyo"));
    CheckoutDateField* field =
        buildField(form, CheckoutComponentType::datetime, QStringLiteral("2026-06-10T08:30:00+09:00"));
    QCOMPARE(field->dropdown()->headerText(), QStringLiteral("booking.start: 10/06/2026, 08:30"));
    DatePickerDialog* dialog = openPicker(form, field);
    QCOMPARE(dialog->hours()->value(), 8);
    QCOMPARE(dialog->days()->value(), 10);
    dialog->hours()->setValue(9);
    QTest::mouseClick(dialog->okButton(), Qt::LeftButton);
    QTRY_COMPARE(storedAt(form), QStringLiteral("2026-06-10T09:30:00+09:00"));
    QTRY_COMPARE(field->dropdown()->headerText(), QStringLiteral("booking.start: 10/06/2026, 09:30"));
  }

  // New York is at -04:00 in June, so the stored 08:30 shows unchanged and the new minutes are
  // written with that same offset.
  void aPanelWithoutZoneUsesTheDevicesOffset() {
    CheckoutFormFixture form;
    form.showPanelInZone(QString());
    CheckoutDateField* field =
        buildField(form, CheckoutComponentType::datetime, QStringLiteral("2026-06-10T08:30:00-04:00"));
    QCOMPARE(field->dropdown()->headerText(), QStringLiteral("booking.start: 10/06/2026, 08:30"));
    DatePickerDialog* dialog = openPicker(form, field);
    dialog->minutes()->setValue(45);
    QTest::mouseClick(dialog->okButton(), Qt::LeftButton);
    QTRY_COMPARE(storedAt(form), QStringLiteral("2026-06-10T08:45:00-04:00"));
  }

  // Shown month first as 6/10/2026, but stored as year, month, day with no time or offset.
  void aDateIsStoredInItsOwnLayout() {
    CheckoutFormFixture form;
    CheckoutDateField* field = buildField(form, CheckoutComponentType::date, QStringLiteral("2026-06-10"));
    QCOMPARE(field->dropdown()->headerText(), QStringLiteral("booking.start: 6/10/2026"));
    DatePickerDialog* dialog = openPicker(form, field);
    QCOMPARE(dialog->chosenDate(), QDate(2026, 6, 10));
    // The 31st of a 30-day month is its last day.
    dialog->days()->setValue(31);
    QCOMPARE(dialog->chosenDate(), QDate(2026, 6, 30));
    dialog->days()->setValue(5);
    QTest::mouseClick(dialog->okButton(), Qt::LeftButton);
    QTRY_COMPARE(storedAt(form), QStringLiteral("2026-06-05"));
  }

  void beforeTodayEndsTheRangeToday() {
    CheckoutFormFixture form;
    form.showPanelInZone(QStringLiteral("Asia/Tokyo"));
    // Today is taken on the panel's clock. Tokyo is 13 or 14 hours ahead of New York, so for much
    // of the day the device would give the day before.
    const QDate today =
        QDateTime::currentDateTime().toTimeZone(QTimeZone(QByteArrayLiteral("Asia/Tokyo"))).date();
    CheckoutDateField* limited =
        buildField(form, CheckoutComponentType::date, QString(), {QStringLiteral("before:today")});
    // The limit includes today itself, although the rule is called "before".
    QCOMPARE(limited->lastDate(), today);
    DatePickerDialog* dialog = openPicker(form, limited);
    QCOMPARE(dialog->years()->value(), today.year());
    dialog->months()->setValue(12);
    dialog->days()->setValue(31);
    // The wheels ask for December 31, but the choice stops at the last date: if today were June
    // 10, June 10 would be chosen.
    QCOMPARE(dialog->chosenDate(), std::min(today, QDate(today.year(), 12, 31)));
    QTest::mouseClick(dialog->cancelButton(), Qt::LeftButton);
    // The closed dialog may exist a little longer, so either its removal or the forms page on top
    // counts as closed before the form is built again.
    QTRY_VERIFY(!form.app.navigator().findChild<DatePickerDialog*>() ||
                form.app.navigator().topName() == FormsPage::routeName());
    CheckoutDateField* open = buildField(form, CheckoutComponentType::date, QString());
    QCOMPARE(open->lastDate(), QDate(2100, 1, 1));
  }

  void aDismissedPickerChangesNothing() {
    CheckoutFormFixture form;
    CheckoutDateField* field = buildField(form, CheckoutComponentType::date, QStringLiteral("2026-06-10"));
    DatePickerDialog* dialog = openPicker(form, field);
    // Moves a wheel first, so that a choice leaking out of a cancelled dialog would show as June
    // 3.
    dialog->days()->setValue(3);
    QTest::mouseClick(dialog->cancelButton(), Qt::LeftButton);
    QTRY_COMPARE(form.app.navigator().topName(), FormsPage::routeName());
    QCOMPARE(storedAt(form), QStringLiteral("2026-06-10"));
    QCOMPARE(field->dropdown()->headerText(), QStringLiteral("booking.start: 6/10/2026"));
    QTRY_VERIFY(!field->dropdown()->isPicking());
    // The focus that comes back with the closed picker opens no other: a while shows it.
    QTest::qWait(100);
    QCOMPARE(form.app.navigator().topName(), FormsPage::routeName());
    QCOMPARE(storedAt(form), QStringLiteral("2026-06-10"));
  }
};

// Written out instead of using the Qt Test macro, because the zone has to be set before the
// application object is created.
int main(int argc, char** argv) {
  // The device's zone differs from the panel's: the field must not mix them up.
  qputenv("TZ", "America/New_York");
  // Makes the C library read the changed variable again.
  tzset();
  QApplication app(argc, argv);
  CheckoutDateFieldWidgetTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "checkout_date_field_widget_test.moc"
