/*
 * Checks how a list of checkout components turns into controls on a page, and how those controls
 * show, store and validate answers. Each test builds a form through the fixture from components,
 * optional starting answers and optional server errors, then drives the controls by signal, key or
 * mouse. An answer travels from the control's answered signal into the result held by the flow,
 * and stateChanged counts as its publication. Storing and publishing are checked apart, because
 * typed answers reach the result without a publication. Where a spy is created matters: before the
 * build it also counts what building itself publishes, after it only what the test does.
 */
#include "ui/kit/inputs/labeled_text_field.h"
#include "ui/kit/inputs/raw_checkbox.h"
#include "ui/kit/inputs/raw_radio.h"
#include "ui/kit/inputs/selection_dropdown_button.h"
#include "ui/kit/inputs/tap_row.h"
#include "ui/kit/localization/localization_scope.h"
#include "ui/pages/checkout/form/checkout_checkbox.h"
#include "ui/pages/checkout/form/checkout_choice_field.h"
#include "ui/pages/checkout/form/checkout_date_field.h"
#include "ui/pages/checkout/form/checkout_radio_select.h"

#include "support/checkout_form_fixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QJsonArray>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

namespace {

// The text expected when a check fails and no server message exists for the key. It is compared
// character by character, so it has to match what the control reports.
const QString kMessage = QStringLiteral("Please check your input");

// Looks up a top-level key only. A dotted key such as "meta.answer" is stored as an object inside
// an object, so tests with such keys unpack the result themselves.
QJsonValue answerAt(const CheckInController& flow, const QString& key) {
  return flow.state().result.value(key);
}

// Toggles or picks the row at a zero-based index with real mouse clicks. Opening only when closed
// lets several taps follow each other whether or not the list stays open after a choice; a second
// click on the header could close it instead.
void tapRow(SelectionDropdownButton* dropdown, int row) {
  if (!dropdown->isOpen()) {
    QTest::mouseClick(dropdown->header(), Qt::LeftButton);
  }
  QAbstractButton* target = dropdown->rows().at(row);
  // A row further down, as in the long country list, may lie outside the scrolled area. It is
  // brought into view and the wait lasts until part of it is really exposed, so the click lands on
  // something a user could hit.
  dropdown->findChild<QScrollArea*>()->ensureWidgetVisible(target);
  QTRY_VERIFY(!target->visibleRegion().isEmpty());
  QTest::mouseClick(target, Qt::LeftButton);
}

} // namespace

// Lets both types travel through QVariant, which addColumn and QFETCH rely on. The macros have to
// stand at global scope and before the first use of the types in a data table.
Q_DECLARE_METATYPE(CheckoutComponentType)
Q_DECLARE_METATYPE(CheckoutComponent)

class CheckoutComponentRendererWidgetTest : public QObject {
  Q_OBJECT
private Q_SLOTS:
  // What each type becomes and how its answer is stored: quietly while typed, else published.
  void eachTypeHasItsControlAndWayOfStoring_data() {
    QTest::addColumn<CheckoutComponentType>("type");
    // Holds the class name expected from the meta object; an empty name means the type gets no
    // control at all. The plain string literals in the rows are turned into QString by Qt Test.
    QTest::addColumn<QString>("control");
    QTest::addColumn<bool>("quiet");
    using T = CheckoutComponentType;
    QTest::newRow("text") << T::text << "CheckoutTextField" << true;
    QTest::newRow("textarea") << T::textarea << "CheckoutTextField" << true;
    QTest::newRow("number") << T::number << "CheckoutTextField" << true;
    QTest::newRow("mobile") << T::mobile << "CheckoutPhoneNumberInput" << true;
    QTest::newRow("select") << T::select << "CheckoutChoiceField" << false;
    QTest::newRow("multiSelect") << T::multiSelect << "CheckoutChoiceField" << false;
    QTest::newRow("country") << T::country << "CheckoutChoiceField" << false;
    QTest::newRow("date") << T::date << "CheckoutDateField" << false;
    QTest::newRow("datetime") << T::datetime << "CheckoutDateField" << false;
    QTest::newRow("radio") << T::radio << "CheckoutRadioSelect" << false;
    QTest::newRow("checkbox") << T::checkbox << "CheckoutCheckbox" << false;
    QTest::newRow("richSelect") << T::richSelect << "" << false;
    QTest::newRow("documentAcceptance") << T::documentAcceptance << "" << false;
    QTest::newRow("unknown") << T::unknown << "" << false;
  }

  // Emits the same plain string from every control, whatever its type, so only the path from
  // signal to result is under test and not how each control makes its answer.
  void eachTypeHasItsControlAndWayOfStoring() {
    QFETCH(CheckoutComponentType, type);
    QFETCH(QString, control);
    QFETCH(bool, quiet);
    CheckoutFormFixture form;
    // The dot makes this a path: the answer lives under "answer" inside the object "meta", which
    // is why the starting answers and the later lookup are both nested.
    const QString key = QStringLiteral("meta.answer");
    // The multi-select's first answer is its own, so it is there before anything is counted.
    form.build({withOptions(formComponent(type, key))},
               {{QStringLiteral("meta"), QJsonObject{{QStringLiteral("answer"), QJsonArray{}}}}});
    // Types without a control must not leave a gap either, so the renderer's height hint has to be
    // zero.
    if (control.isEmpty()) {
      QVERIFY(form.renderer->controls().isEmpty());
      QCOMPARE(form.renderer->sizeHint().height(), 0);
      return;
    }
    QCOMPARE(form.renderer->controls().size(), 1);
    CheckoutFieldControl* shown = form.control(key);
    // Comparing the exact class name also backs the static casts in the tests below, which rely on
    // a choice field, checkbox, date field or radio select being there.
    QCOMPARE(QString::fromLatin1(shown->metaObject()->className()), control);
    // Created after the build, so that only the answer emitted next is counted.
    QSignalSpy published(form.flow.get(), &CheckInController::stateChanged);
    Q_EMIT shown->answered(QStringLiteral("x"));
    // Read without waiting: the result must hold the answer as soon as the signal returns, for
    // quiet and published types alike.
    QCOMPARE(
        form.flow->state().result.value(QStringLiteral("meta")).toObject().value(QStringLiteral("answer")),
        QJsonValue(QStringLiteral("x")));
    if (quiet) {
      // A quiet answer is never published; a while without a publication shows it.
      QTest::qWait(50);
      QCOMPARE(published.size(), 0);
    } else {
      // The publication may come later than the stored value, through the event loop, so the count
      // is waited for.
      QTRY_COMPARE(published.size(), 1);
    }
  }

  // Only a single-line text honours "disabled"; "email" asks for the address keyboard without capitals.
  void textFieldsFollowTheirKind_data() {
    QTest::addColumn<CheckoutComponentType>("type");
    QTest::addColumn<QString>("inputType");
    QTest::addColumn<bool>("disabled");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("kept");
    QTest::addColumn<int>("hints");
    using T = CheckoutComponentType;
    // The hints column is an int and Qt Test checks the type of each value streamed into a row, so
    // the flags are converted to int here and in the rows.
    const int none = Qt::ImhNone;
    QTest::newRow("disabled text") << T::text << "" << true << "abc"
                                   << "" << none;
    // Shows the filter at work: of the five keys "1a2-3" the letter and the dash are dropped,
    // which leaves "123".
    QTest::newRow("disabled number stays editable, digits only") << T::number << "" << true << "1a2-3"
                                                                 << "123" << int(Qt::ImhDigitsOnly);
    QTest::newRow("disabled textarea stays editable") << T::textarea << "" << true << "abc"
                                                      << "abc" << int(Qt::ImhMultiLine);
    QTest::newRow("e-mail") << T::text << "email" << false << "Ann@x.com"
                            << "Ann@x.com" << int(Qt::ImhEmailCharactersOnly | Qt::ImhNoAutoUppercase);
  }

  // Types into the real editor and then compares both the visible text and the stored answer, so a
  // filter that cleaned only one of the two would fail.
  void textFieldsFollowTheirKind() {
    QFETCH(CheckoutComponentType, type);
    QFETCH(QString, inputType);
    QFETCH(bool, disabled);
    QFETCH(QString, typed);
    QFETCH(QString, kept);
    QFETCH(int, hints);
    CheckoutFormFixture form;
    CheckoutComponent text = formComponent(type, QStringLiteral("note"));
    // An empty column leaves the component's input type as the helper made it, rather than setting
    // it to an empty string.
    if (!inputType.isEmpty()) {
      text.inputType = inputType;
    }
    text.disabled = disabled;
    form.build({text});
    auto* field = form.control(QStringLiteral("note"))->findChild<LabeledTextField*>();
    // The whole flag set is compared, so an extra hint fails as well as a missing one.
    QCOMPARE(int(field->editor()->inputMethodHints()), hints);
    QTest::keyClicks(field->editor(), typed);
    QCOMPARE(field->text(), kept);
    // For the disabled text nothing is expected in the result; a missing answer also converts to
    // an empty string, so it matches the empty column.
    QCOMPARE(answerAt(*form.flow, QStringLiteral("note")).toString(), kept);
  }

  // The two components are left out for different reasons: the first by its hidden flag, the
  // second by its key alone, since its flag is not set. Another checkbox under "meta", such as
  // "meta.news" below, does get a control.
  void hiddenAndRememberCustomerTakeNoSpace() {
    CheckoutFormFixture form;
    CheckoutComponent hidden = formComponent(CheckoutComponentType::text, QStringLiteral("customer.note"));
    hidden.hidden = true;
    form.build(
        {hidden, formComponent(CheckoutComponentType::checkbox, QStringLiteral("meta.remember_customer"))});
    QVERIFY(form.renderer->controls().isEmpty());
    QCOMPARE(form.renderer->sizeHint().height(), 0);
  }

  // Below a question its padding; below a divider, which has none, twice that.
  void aDividerHasTwiceTheSpacingBelowIt() {
    CheckoutFormFixture form;
    form.build({formComponent(CheckoutComponentType::text, QStringLiteral("above")),
                formComponent(CheckoutComponentType::divider, QStringLiteral("line")),
                formComponent(CheckoutComponentType::text, QStringLiteral("below"))});
    // Forces the pending layout to run now; without it the positions read below could still be
    // those from before the geometry was set.
    form.renderer->layout()->activate();
    const QWidget* above = form.control(QStringLiteral("above"));
    const QWidget* below = form.control(QStringLiteral("below"));
    // The padding is read from a control instead of being written down here, so the test follows a
    // change of that value. It must be above zero, or the doubled spacing would prove nothing.
    const int padding = above->contentsMargins().bottom();
    QVERIFY(padding > 0);
    const int dividerThickness = 6;
    // Measures from the bottom edge of the upper control to the top edge of the lower one. The
    // upper control's own padding is inside its height and does not count: with a padding of 8 the
    // gap would be 6 + 2 * 8 = 22.
    QCOMPARE(below->y() - (above->y() + above->height()), dividerThickness + 2 * padding);
  }

  // A container: its description, then its components, then all its collapsable ones; a
  // personalization group only where the page asks for it, never inside another container.
  void containersShowTheirChildrenInOrder() {
    CheckoutFormFixture form;
    CheckoutComponent group =
        formComponent(CheckoutComponentType::group, QStringLiteral("g"),
                      {formComponent(CheckoutComponentType::text, QStringLiteral("first"))});
    group.description = QStringLiteral("About you");
    group.collapsableComponents =
        QList<CheckoutComponent>{formComponent(CheckoutComponentType::text, QStringLiteral("second"))};
    // The same group is used twice, once at the top level and once inside the row, so one build
    // covers both the allowed and the refused place.
    const CheckoutComponent personal =
        formComponent(CheckoutComponentType::personalizationGroup, QStringLiteral("p"),
                      {formComponent(CheckoutComponentType::text, QStringLiteral("size"))});
    CheckoutComponent row = formComponent(CheckoutComponentType::row, QStringLiteral("r"), {personal});
    form.build({group, personal, row});
    // Only "first" and "second" count here: without the page's request neither copy of the
    // personalization group shows its "size" field.
    QCOMPARE(form.renderer->controls().size(), 2);
    QVERIFY(form.control(QStringLiteral("first"))->y() < form.control(QStringLiteral("second"))->y());
    // Takes the first label found under the renderer, which works because the group's description
    // is the only one set in this form.
    auto* description = form.renderer->findChild<QLabel*>();
    QCOMPARE(description->text(), QStringLiteral("About you"));
    QVERIFY(description->y() < form.control(QStringLiteral("first"))->y());
    // The last argument is the page's request for personalization groups. The count grows by one,
    // from 2 to 3; if the copy inside the row were shown too, it would be 4.
    form.build({group, personal, row}, {}, {}, true);
    QCOMPARE(form.renderer->controls().size(), 3);
    QVERIFY(form.control(QStringLiteral("size")));
  }

  // Building alone has to store the empty list, with no tap by the user, so the spy is set up
  // before the build.
  void anUnansweredMultiSelectStoresAnEmptyListOnce() {
    CheckoutFormFixture form;
    QSignalSpy published(form.flow.get(), &CheckInController::stateChanged);
    form.build({withOptions(formComponent(CheckoutComponentType::multiSelect, QStringLiteral("tags")))});
    QTRY_COMPARE(published.size(), 1);
    // A missing answer would be an undefined value, which does not equal an empty array. The
    // comparison therefore tells "answered with nothing" from "not answered".
    QCOMPARE(answerAt(*form.flow, QStringLiteral("tags")), QJsonValue(QJsonArray{}));
    // Built again over its answer, it stores nothing more.
    form.build({withOptions(formComponent(CheckoutComponentType::multiSelect, QStringLiteral("tags")))});
    // Nothing to wait for but a publication that must not come.
    QTest::qWait(50);
    QCOMPARE(published.size(), 1);
  }

  // Expects the order of the taps, not that of the options. Rows 2, 0 and 1 give the stored values
  // c, a, b, and the header lists the labels in the same order.
  void aMultiSelectStoresItsChoicesInTheOrderTicked() {
    CheckoutFormFixture form;
    form.build({withOptions(formComponent(CheckoutComponentType::multiSelect, QStringLiteral("tags")),
                            {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")})});
    auto* dropdown = static_cast<CheckoutChoiceField*>(form.control(QStringLiteral("tags")))->dropdown();
    tapRow(dropdown, 2);
    tapRow(dropdown, 0);
    tapRow(dropdown, 1);
    QTRY_COMPARE(answerAt(*form.flow, QStringLiteral("tags")),
                 QJsonValue(QJsonArray{QStringLiteral("c"), QStringLiteral("a"), QStringLiteral("b")}));
    QCOMPARE(dropdown->headerText(), QStringLiteral("tags: C, A, B"));
    // A tap on a ticked row takes it out again. After all three the answer is an empty list rather
    // than a missing one, and the field reports no error.
    tapRow(dropdown, 2);
    tapRow(dropdown, 0);
    tapRow(dropdown, 1);
    QTRY_COMPARE(answerAt(*form.flow, QStringLiteral("tags")), QJsonValue(QJsonArray{}));
    QCOMPARE(form.control(QStringLiteral("tags"))->error(), std::optional<QString>());
  }

  // Answers of a kind a control does not expect show as no answer.
  void oddAnswersShowAsUnanswered() {
    // Each starting answer has the wrong JSON type or, for the date, the wrong layout: a number
    // for the select, a bare string for the multi-select, a word for the checkbox, slashes in the
    // date and a number for the text.
    CheckoutFormFixture form;
    form.build({withOptions(formComponent(CheckoutComponentType::select, QStringLiteral("s"))),
                withOptions(formComponent(CheckoutComponentType::multiSelect, QStringLiteral("m"))),
                formComponent(CheckoutComponentType::checkbox, QStringLiteral("c")),
                formComponent(CheckoutComponentType::date, QStringLiteral("d")),
                formComponent(CheckoutComponentType::text, QStringLiteral("t"))},
               {{QStringLiteral("s"), 5},
                {QStringLiteral("m"), QStringLiteral("a")},
                {QStringLiteral("c"), QStringLiteral("yes")},
                {QStringLiteral("d"), QStringLiteral("2024/05/06")},
                {QStringLiteral("t"), 12}});
    // A header with nothing but the label means no choice; with one, it reads like "tags: C, A, B"
    // in the test above.
    QCOMPARE(static_cast<CheckoutChoiceField*>(form.control(QStringLiteral("s")))->dropdown()->headerText(),
             QStringLiteral("s"));
    QCOMPARE(static_cast<CheckoutChoiceField*>(form.control(QStringLiteral("m")))->dropdown()->headerText(),
             QStringLiteral("m"));
    QVERIFY(!static_cast<CheckoutCheckbox*>(form.control(QStringLiteral("c")))->box()->isChecked());
    QCOMPARE(static_cast<CheckoutDateField*>(form.control(QStringLiteral("d")))->dropdown()->headerText(),
             QStringLiteral("d"));
    // The number 12 must not be turned into the text "12"; the field stays empty.
    QCOMPARE(form.control(QStringLiteral("t"))->findChild<LabeledTextField*>()->text(), QString());
  }

  // Sets the required flag and the "required" rule apart, because the types disagree on which of
  // them counts. In these rows text, checkbox and radio refuse because of the rule, while select,
  // multi-select, date and country refuse because of the flag.
  void validation_data() {
    QTest::addColumn<CheckoutComponent>("component");
    QTest::addColumn<QJsonObject>("answers");
    QTest::addColumn<QStringList>("serverMessages");
    QTest::addColumn<QString>("message"); // empty: valid
    using T = CheckoutComponentType;
    // Takes the component by value, so the shared base components stay unchanged and can be used
    // again in later rows.
    const auto required = [](CheckoutComponent c) {
      c.required = true;
      return c;
    };
    const CheckoutComponent text = formComponent(T::text, QStringLiteral("customer.email"));
    QTest::newRow("text: the rule refuses an empty text")
        << withRules(text, {QStringLiteral("required")}) << QJsonObject() << QStringList() << kMessage;
    QTest::newRow("text: the flag alone does not")
        << required(text) << QJsonObject() << QStringList() << QString();
    // The bracketed key goes together with one of the spaces around it, so "The [customer.email]
    // is needed." becomes "The is needed." with a single space. It also shows the server's text
    // taking the place of the general message.
    QTest::newRow("text: the server's message, brackets removed")
        << withRules(text, {QStringLiteral("required")}) << QJsonObject()
        << QStringList{QStringLiteral("The [customer.email] is needed.")} << QStringLiteral("The is needed.");
    const CheckoutComponent select = withOptions(formComponent(T::select, QStringLiteral("s")));
    // The stored "z" matches no option, so nothing is chosen and the flag refuses it. The radio
    // row at the end of this table treats the same value differently.
    QTest::newRow("select: an answer off its options is none")
        << required(select) << QJsonObject{{QStringLiteral("s"), QStringLiteral("z")}} << QStringList()
        << kMessage;
    QTest::newRow("select: the rule alone does not refuse")
        << withRules(select, {QStringLiteral("required")}) << QJsonObject() << QStringList() << QString();
    QTest::newRow("select: answered")
        << required(select) << QJsonObject{{QStringLiteral("s"), QStringLiteral("b")}} << QStringList()
        << QString();
    const CheckoutComponent multi = withOptions(formComponent(T::multiSelect, QStringLiteral("m")));
    QTest::newRow("multiSelect: prefilled counts as answered")
        << required(multi) << QJsonObject{{QStringLiteral("m"), QJsonArray{QStringLiteral("b")}}}
        << QStringList() << QString();
    // The list is not empty, yet it holds no known option, so it counts as unanswered; its length
    // alone does not decide.
    QTest::newRow("multiSelect: none of its options")
        << required(multi) << QJsonObject{{QStringLiteral("m"), QJsonArray{QStringLiteral("z")}}}
        << QStringList() << kMessage;
    QTest::newRow("date: unanswered") << required(formComponent(T::date, QStringLiteral("d")))
                                      << QJsonObject() << QStringList() << kMessage;
    QTest::newRow("country: unanswered") << required(formComponent(T::country, QStringLiteral("c")))
                                         << QJsonObject() << QStringList() << kMessage;
    const CheckoutComponent box = formComponent(T::checkbox, QStringLiteral("terms"));
    // A stored false is an answer, but the rule asks for a tick.
    QTest::newRow("checkbox: the rule refuses unticked")
        << withRules(box, {QStringLiteral("required")}) << QJsonObject{{QStringLiteral("terms"), false}}
        << QStringList() << kMessage;
    QTest::newRow("checkbox: the flag alone does not")
        << required(box) << QJsonObject() << QStringList() << QString();
    const CheckoutComponent radio =
        withRules(withOptions(formComponent(T::radio, QStringLiteral("r"))), {QStringLiteral("required")});
    QTest::newRow("radio: unanswered") << radio << QJsonObject() << QStringList() << kMessage;
    // Unlike the select, the radio accepts any stored value here, even one that selects none of
    // its options.
    QTest::newRow("radio: an answer off its options passes")
        << radio << QJsonObject{{QStringLiteral("r"), QStringLiteral("z")}} << QStringList() << QString();
  }

  void validation() {
    QFETCH(CheckoutComponent, component);
    QFETCH(QJsonObject, answers);
    QFETCH(QStringList, serverMessages);
    QFETCH(QString, message);
    CheckoutFormFixture form;
    CheckoutForm checkoutForm;
    // Server messages are looked up by the component's full key, and a key may have several. Rows
    // without messages leave the map untouched.
    if (!serverMessages.isEmpty()) {
      checkoutForm.errors.insert(component.key, serverMessages);
    }
    form.build({component}, answers, checkoutForm);
    // An empty message column stands for a valid field, so it decides both the expected result of
    // the whole form and the text of the single field.
    QCOMPARE(form.renderer->validateAll(), message.isEmpty());
    // A valid field has no error at all; value_or turns that into the empty string used in the
    // table.
    QCOMPARE(form.control(component.key)->error().value_or(QString()), message);
  }

  // Two fields fail, "terms" in the middle and "last" at the end. The page has to scroll to the
  // first of them in form order and leave the other out of view.
  void theFirstFailingFieldComesIntoView() {
    CheckoutFormFixture form;
    QList<CheckoutComponent> components;
    // Twelve fields above push "terms" below the visible part, so the page has to move. The twelve
    // after it keep "last" from appearing in the same view.
    for (int i = 0; i < 12; ++i) {
      components.append(formComponent(CheckoutComponentType::text, QStringLiteral("t%1").arg(i)));
    }
    components.append(withRules(formComponent(CheckoutComponentType::checkbox, QStringLiteral("terms")),
                                {QStringLiteral("required")}));
    for (int i = 12; i < 24; ++i) {
      components.append(formComponent(CheckoutComponentType::text, QStringLiteral("t%1").arg(i)));
    }
    components.append(withRules(formComponent(CheckoutComponentType::text, QStringLiteral("last")),
                                {QStringLiteral("required")}));
    form.build(components);
    QVERIFY(!form.renderer->validateAll());
    QWidget* terms = form.control(QStringLiteral("terms"));
    // A value above zero shows that the page really scrolled; a form that fitted the window would
    // fail here instead of passing by chance.
    QTRY_VERIFY(form.page->verticalScrollBar()->value() > 0);
    QTRY_VERIFY(!terms->visibleRegion().isEmpty());
    QVERIFY(form.control(QStringLiteral("last"))->visibleRegion().isEmpty());
  }

  // Ticking a box publishes the answers; the half-typed text keeps its text, cursor and focus.
  void aPublishedAnswerLeavesTheTypingAlone() {
    CheckoutFormFixture form;
    form.build({formComponent(CheckoutComponentType::text, QStringLiteral("customer.name")),
                formComponent(CheckoutComponentType::checkbox, QStringLiteral("meta.news"))});
    // The cursor position is only available on the line edit itself; the cast fits because a text
    // component uses a single-line editor.
    auto* editor = qobject_cast<QLineEdit*>(
        form.control(QStringLiteral("customer.name"))->findChild<LabeledTextField*>()->editor());
    // A widget only gets keyboard focus in an active window, so the test waits for activation
    // before it clicks and types.
    form.app.window().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&form.app.window()));
    QTest::mouseClick(editor, Qt::LeftButton);
    QTRY_VERIFY(editor->hasFocus());
    QTest::keyClicks(editor, QStringLiteral("Hanna"));
    // Two steps left put the cursor at 5 - 2 = 3 in "Hanna". A position inside the text is needed,
    // because writing the text into the editor again would move the cursor to the end.
    QTest::keyClick(editor, Qt::Key_Left);
    QTest::keyClick(editor, Qt::Key_Left);
    QSignalSpy published(form.flow.get(), &CheckInController::stateChanged);
    // Clicks the row around the box, so the whole row must react to a tap.
    QTest::mouseClick(static_cast<CheckoutCheckbox*>(form.control(QStringLiteral("meta.news")))->row(),
                      Qt::LeftButton);
    QTRY_COMPARE(published.size(), 1);
    QCOMPARE(form.flow->state().result.value(QStringLiteral("meta")).toObject().value(QStringLiteral("news")),
             QJsonValue(true));
    // The name was stored quietly while typed, so it is already part of the result when the tick
    // publishes.
    QCOMPARE(
        form.flow->state().result.value(QStringLiteral("customer")).toObject().value(QStringLiteral("name")),
        QJsonValue(QStringLiteral("Hanna")));
    QVERIFY(editor->hasFocus());
    QCOMPARE(editor->text(), QStringLiteral("Hanna"));
    QCOMPARE(editor->cursorPosition(), 3);
  }

  // A row of several codes stores the first; any of its codes selects it again.
  void aCountryRowOfSeveralCodesStoresItsFirst() {
    // Starts from "BL", which is not the first code of its row. The row must still show as chosen
    // and pass validation before anything is tapped.
    CheckoutFormFixture form;
    CheckoutComponent country =
        formComponent(CheckoutComponentType::country, QStringLiteral("address.country_code"));
    country.required = true;
    form.build({country}, {{QStringLiteral("address"),
                            QJsonObject{{QStringLiteral("country_code"), QStringLiteral("BL")}}}});
    auto* field = static_cast<CheckoutChoiceField*>(form.control(country.key));
    QCOMPARE(field->dropdown()->chosen().size(), 1);
    const int row = field->dropdown()->chosen().first();
    QVERIFY(form.renderer->validateAll());
    // Tapping the row that is already chosen replaces "BL" with the row's first code, "GP". A
    // choice field therefore answers again on such a tap, while the radio select below does not.
    tapRow(field->dropdown(), row);
    QTRY_COMPARE(form.flow->state()
                     .result.value(QStringLiteral("address"))
                     .toObject()
                     .value(QStringLiteral("country_code")),
                 QJsonValue(QStringLiteral("GP")));
    // Built again without starting answers, so the stored "GP" is what selects the row; it must be
    // the same index that "BL" gave.
    form.build({country});
    field = static_cast<CheckoutChoiceField*>(form.control(country.key));
    QCOMPARE(field->dropdown()->chosen(), QList<int>{row});
    QVERIFY(form.renderer->validateAll());
  }

  // The stored code stays "AT"; only the name in the header changes, and on the same dropdown,
  // without building the form again.
  void countryNamesFollowTheLanguage() {
    CheckoutFormFixture form;
    form.build({formComponent(CheckoutComponentType::country, QStringLiteral("country"))},
               {{QStringLiteral("country"), QStringLiteral("AT")}});
    auto* dropdown = static_cast<CheckoutChoiceField*>(form.control(QStringLiteral("country")))->dropdown();
    QCOMPARE(dropdown->headerText(), QStringLiteral("country: Austria"));
    // The scope starts in English, so the change to German is a real change of locale on a page
    // that is already shown.
    auto* scope = new LocalizationScope(Locale(u"en"), form.page);
    scope->setLocale(Locale(u"de"));
    QTRY_COMPARE(dropdown->headerText(), QStringLiteral("country: Österreich"));
  }

  // The spy listens to the control's own signal, so a repeated tap must be dropped before it could
  // reach the flow. Rows 0 and 1 carry the values "a" and "b".
  void aRadioTapOnTheChosenOptionDoesNothing() {
    CheckoutFormFixture form;
    form.build({withOptions(formComponent(CheckoutComponentType::radio, QStringLiteral("r")))},
               {{QStringLiteral("r"), QStringLiteral("a")}});
    auto* radio = static_cast<CheckoutRadioSelect*>(form.control(QStringLiteral("r")));
    QSignalSpy answered(radio, &CheckoutFieldControl::answered);
    QTest::mouseClick(radio->rows().at(0), Qt::LeftButton);
    QCOMPARE(answered.size(), 0);
    QTest::mouseClick(radio->rows().at(1), Qt::LeftButton);
    QCOMPARE(answered.size(), 1);
    QTRY_COMPARE(answerAt(*form.flow, QStringLiteral("r")), QJsonValue(QStringLiteral("b")));
    // Checks both radios, because a new choice also has to clear the old one.
    QVERIFY(radio->radios().at(1)->isSelected());
    QVERIFY(!radio->radios().at(0)->isSelected());
  }
};

// Creates the application object the widgets need and runs the slots. The moc output is included
// below because the class with Q_OBJECT is defined in this source file.
QTEST_MAIN(CheckoutComponentRendererWidgetTest)
#include "checkout_component_renderer_widget_test.moc"
