/*
 * Types into the phone number control of a built checkout form and compares three results: the
 * grouped text in the editor, the number stored in the flow's answers and the verdict of the
 * form's validation. Each form test builds its own CheckoutFormFixture and fetches the control by
 * key only after that. Further tests cover a number stored beforehand, the server's error texts,
 * an update published by another control, the country menu and the flag helper.
 */
#include "core/domain/checkout_form/nested_keys.h"
#include "iso_2_emoji_flag/iso_2_emoji_flag.h"
#include "ui/app/navigator.h"
#include "ui/kit/buttons/drop_down_row.h"
#include "ui/kit/inputs/labeled_text_field.h"
#include "ui/kit/inputs/tap_row.h"
#include "ui/pages/checkout/form/checkout_checkbox.h"
#include "ui/pages/checkout/form/checkout_phone_number_input.h"
#include "ui/pages/checkout/form/phone_country_menu.h"
#include "ui/pages/checkout/forms_page.h"
#include "ui/utilities/countries_utils.h"

#include "support/checkout_form_fixture.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

namespace {

// A dotted path for the nested answers, where phone lies inside customer, but one whole key in the
// form's error map.
const QString kKey = QStringLiteral("customer.phone");
// A marker in the typed column, never sent as keys: typedNumbers empties the field for it and
// types only what follows.
const QString kClear = QStringLiteral("<clear>");

// The comparison is case-sensitive, so IT is found and it is not. An unknown code gives a
// default-constructed country instead of a failure.
PhoneNumberMaskParserCountry countryCoded(const QString& isoCode) {
  for (const PhoneNumberMaskParserCountry& country : CountriesUtils::countries()) {
    if (country.isoCode == isoCode) {
      return country;
    }
  }
  return {};
}

CheckoutComponent mobile(bool required) {
  CheckoutComponent component = formComponent(CheckoutComponentType::mobile, kKey);
  if (required) {
    component = withRules(component, {QStringLiteral("required")});
  }
  return component;
}

// An empty number leaves the object without the key, so the form starts with no answer instead of
// an empty one.
QJsonObject storedNumber(const QString& number) {
  QJsonObject answers;
  if (!number.isEmpty()) {
    setNestedKeyValue(answers, kKey, number);
  }
  return answers;
}

} // namespace

class CheckoutPhoneNumberInputWidgetTest : public QObject {
  Q_OBJECT
private Q_SLOTS:
  // What the visitor types, what the field shows, what is answered, and whether the form passes.
  void typedNumbers_data() {
    QTest::addColumn<QString>("country"); // the menu's choice; empty: the language's (Germany)
    QTest::addColumn<QString>("stored");
    QTest::addColumn<bool>("required");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("answer"); // empty: none
    QTest::addColumn<bool>("valid");
    // The digits typed past the mask stay in the last group: 393471234567 shows as +39 34 712
    // 34567. The answer is the same twelve digits behind a plus, without the spaces.
    QTest::newRow("Italian mobile beyond the Italian mask") << "IT"
                                                            << "" << true << "393471234567"
                                                            << "+39 34 712 34567"
                                                            << "+393471234567" << true;
    QTest::newRow("Hungarian mobile beyond the Hungarian mask") << "HU"
                                                                << "" << true << "36201234567"
                                                                << "+36 2 012 34567"
                                                                << "+36201234567" << true;
    QTest::newRow("13-digit Austrian mobile") << "AT"
                                              << "" << true << "4366412345678"
                                              << "+43 664 123 45678"
                                              << "+4366412345678" << true;
    // The leading 00 turns into the plus and the typed space is dropped, so 0049 15112345678 is
    // stored as +4915112345678.
    QTest::newRow("00 for the plus") << ""
                                     << "" << true << "0049 15112345678"
                                     << "+49 15 112345678"
                                     << "+4915112345678" << true;
    // The same digits as in the Italian row, but the country stays Germany: the grouping differs,
    // while the answer is the same and valid.
    QTest::newRow("another country's number in the German mask") << ""
                                                                 << "" << false << "393471234567"
                                                                 << "+39 34 71234567"
                                                                 << "+393471234567" << true;
    // Optional means that the field may be empty, not that it may be half filled: 49151 stores
    // nothing and fails.
    QTest::newRow("incomplete, optional") << ""
                                          << "" << false << "49151"
                                          << "+49 15 1"
                                          << "" << false;
    // Emptying removes the stored number and the incomplete rest stores none, so the old answer
    // must not come back.
    QTest::newRow("incomplete after emptying a stored one") << ""
                                                            << "+4915112345678" << false << "<clear>49151"
                                                            << "+49 15 1"
                                                            << "" << false;
    // This row and the next press the same keys; only the required rule turns the verdict from
    // pass to fail.
    QTest::newRow("emptied, optional") << ""
                                       << "+4915112345678" << false << "<clear>"
                                       << ""
                                       << "" << true;
    QTest::newRow("emptied, required") << ""
                                       << "+4915112345678" << true << "<clear>"
                                       << ""
                                       << "" << false;
  }

  void typedNumbers() {
    QFETCH(QString, country);
    QFETCH(QString, stored);
    QFETCH(bool, required);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(QString, answer);
    QFETCH(bool, valid);
    CheckoutFormFixture form;
    form.build({mobile(required)}, storedNumber(stored));
    // The cast is unchecked and holds because kKey was built as a mobile component.
    auto* input = static_cast<CheckoutPhoneNumberInput*>(form.control(kKey));
    // The country is chosen before the first key, so the whole number is typed under its mask.
    if (!country.isEmpty()) {
      input->setCountry(countryCoded(country));
    }
    auto* editor = qobject_cast<QLineEdit*>(input->field()->editor());
    if (typed.startsWith(kClear)) {
      // Emptied by key events, as a visitor would do it: QLineEdit emits textEdited for these, but
      // not for clear() or setText().
      editor->selectAll();
      QTest::keyClick(editor, Qt::Key_Backspace);
      typed = typed.mid(kClear.size());
    }
    QTest::keyClicks(editor, typed);
    QCOMPARE(editor->text(), shown);
    // Read before validateAll, so the value comes from the typing alone. A missing answer becomes
    // a null value, whose text is empty, and so matches the empty answer column.
    const std::optional<QJsonValue> stored_ = getNestedKey(form.flow->state().result, kKey);
    QCOMPARE(stored_.value_or(QJsonValue()).toString(), answer);
    QCOMPARE(form.renderer->validateAll(), valid);
    if (!valid) {
      QCOMPARE(input->error(), std::optional<QString>(QStringLiteral("Please check your input")));
    }
  }

  void aStoredNumberGivesItsCountryAndReportsNothingUntilEdited() {
    CheckoutFormFixture form;
    form.build({mobile(true)}, storedNumber(QStringLiteral("+4915112345678")));
    auto* input = static_cast<CheckoutPhoneNumberInput*>(form.control(kKey));
    // The spy is attached after the build and therefore watches the reads and the validation
    // below, neither of which may count as an answer.
    QSignalSpy answered(input, &CheckoutFieldControl::answered);
    QCOMPARE(input->country().isoCode, QStringLiteral("DE"));
    QCOMPARE(input->countryButton()->text(), iso2EmojiFlag(QStringLiteral("de")));
    QCOMPARE(input->field()->text(), QStringLiteral("+49 15 112345678"));
    QCOMPARE(input->field()->floatingLabel()->text(), QStringLiteral("Mobile number"));
    QVERIFY(form.renderer->validateAll());
    QCOMPARE(answered.size(), 0);
  }

  void aRequiredEmptyFieldShowsTheServersFirstMessage() {
    CheckoutFormFixture form;
    CheckoutForm checkoutForm;
    // Two messages are filed, and only the first may show. Its bracketed key is cut out with one
    // space, which turns "The [customer.phone] is needed." into "The is needed."
    checkoutForm.errors.insert(kKey,
                               {QStringLiteral("The [customer.phone] is needed."), QStringLiteral("second")});
    form.build({mobile(true)}, {}, checkoutForm);
    QVERIFY(!form.renderer->validateAll());
    QCOMPARE(form.control(kKey)->error(), std::optional<QString>(QStringLiteral("The is needed.")));
  }

  // A publication by another control keeps the quietly stored number and the text typed.
  void anotherControlPublishingKeepsTheNumber() {
    CheckoutFormFixture form;
    form.build({mobile(false), formComponent(CheckoutComponentType::checkbox, QStringLiteral("meta.news"))});
    auto* input = static_cast<CheckoutPhoneNumberInput*>(form.control(kKey));
    auto* editor = qobject_cast<QLineEdit*>(input->field()->editor());
    QTest::keyClicks(editor, QStringLiteral("4915112345678"));
    // Attached after the typing, so the one publication counted below is the checkbox's.
    QSignalSpy published(form.flow.get(), &CheckInController::stateChanged);
    QTest::mouseClick(static_cast<CheckoutCheckbox*>(form.control(QStringLiteral("meta.news")))->row(),
                      Qt::LeftButton);
    QTRY_COMPARE(published.size(), 1);
    QCOMPARE(getNestedKey(form.flow->state().result, kKey),
             std::optional<QJsonValue>(QStringLiteral("+4915112345678")));
    QCOMPARE(editor->text(), QStringLiteral("+49 15 112345678"));
    QTest::keyClick(editor, Qt::Key_Backspace);
    // Incomplete now: the stored number stays, but the form does not pass with it.
    QVERIFY(!form.renderer->validateAll());
  }

  // The menu lists every country with its calling code; a choice changes the mask, not the text.
  void theCountryMenuChangesTheCountry() {
    CheckoutFormFixture form;
    form.build({mobile(false)});
    auto* input = static_cast<CheckoutPhoneNumberInput*>(form.control(kKey));
    // Typed under the German mask and kept through the change of country, as the checks after the
    // click show.
    QTest::keyClicks(input->field()->editor(), QStringLiteral("39347"));
    QTest::mouseClick(input->countryButton(), Qt::LeftButton);
    PhoneCountryMenu* menu = nullptr;
    // The extra parentheses let the macro take an assignment; it is repeated until the navigator
    // has a menu among its children.
    QTRY_VERIFY((menu = form.app.navigator().findChild<PhoneCountryMenu*>()));
    QCOMPARE(menu->countryRows().size(), CountriesUtils::countries().size());
    DropDownRow* italy = nullptr;
    for (DropDownRow* row : menu->countryRows()) {
      if (row->text() == QStringLiteral("Italy (+39)")) {
        italy = row;
      }
    }
    QVERIFY(italy);
    QCOMPARE(menu->countryRows().first()->trailing(), std::optional<char32_t>(0xF00C));
    // The last use of the rows: the choice closes the menu, and the test later waits for the forms
    // page to be on top again.
    italy->click();
    QCOMPARE(input->country().isoCode, QStringLiteral("IT"));
    QCOMPARE(input->countryButton()->text(), iso2EmojiFlag(QStringLiteral("IT")));
    QCOMPARE(input->field()->text(), QStringLiteral("+39 34 7"));
    QTRY_COMPARE(form.app.navigator().topName(), FormsPage::routeName());
    // Together with the 39347 typed before, this makes 393471234567, the number of the first row
    // of typedNumbers, with the same grouping.
    QTest::keyClicks(input->field()->editor(), QStringLiteral("1234567"));
    QCOMPARE(input->field()->text(), QStringLiteral("+39 34 712 34567"));
  }

  void flags_data() {
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("flag");
    // A flag is two regional indicator symbols, counted from U+1F1E6 for A: G is six further,
    // U+1F1EC, and B one further, U+1F1E7. The code may come in either case.
    QTest::newRow("gb") << "gb" << QString::fromUcs4(U"\U0001F1EC\U0001F1E7");
    QTest::newRow("DE") << "DE" << QString::fromUcs4(U"\U0001F1E9\U0001F1EA");
    QTest::newRow("empty") << ""
                           << "";
  }

  void flags() {
    QFETCH(QString, code);
    QFETCH(QString, flag);
    QCOMPARE(iso2EmojiFlag(code), flag);
  }
};

QTEST_MAIN(CheckoutPhoneNumberInputWidgetTest)
#include "checkout_phone_number_input_widget_test.moc"
