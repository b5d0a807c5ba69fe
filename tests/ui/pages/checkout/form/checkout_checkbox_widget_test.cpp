#include "ui/kit/inputs/raw_checkbox.h"
#include "ui/kit/inputs/tap_row.h"
#include "ui/pages/checkout/form/checkout_checkbox.h"

#include "support/checkout_form_fixture.h"

#include <QLabel>
#include <QTest>

namespace {

const QString kKey = QStringLiteral("meta.terms");
const QString kMessage = QStringLiteral("Please check your input");

CheckoutCheckbox* buildBox(CheckoutFormFixture& form, bool required, const QJsonObject& answers = {}) {
  CheckoutComponent box = formComponent(CheckoutComponentType::checkbox, kKey);
  if (required) {
    box = withRules(box, {QStringLiteral("required")});
  }
  box.label = QStringLiteral("I accept <b>the terms</b>");
  form.build({box}, answers);
  return static_cast<CheckoutCheckbox*>(form.control(kKey));
}

QJsonValue terms(const CheckoutFormFixture& form) {
  return form.flow->state().result.value(QStringLiteral("meta")).toObject().value(QStringLiteral("terms"));
}

} // namespace

class CheckoutCheckboxWidgetTest : public QObject {
  Q_OBJECT
private Q_SLOTS:
  void aTapAnywhereOnTheRowTicksAndStoresTrue() {
    CheckoutFormFixture form;
    CheckoutCheckbox* box = buildBox(form, false);
    QVERIFY(!box->box()->isChecked());
    // On the label's far end, not on the box.
    QTest::mouseClick(box->row(), Qt::LeftButton, {}, QPoint(box->row()->width() - 4, box->row()->height() / 2));
    QTRY_COMPARE(terms(form), QJsonValue(true));
    QVERIFY(box->box()->isChecked());
    QTest::mouseClick(box->row(), Qt::LeftButton);
    QTRY_COMPARE(terms(form), QJsonValue(false));
    QVERIFY(!box->box()->isChecked());
    QVERIFY(form.renderer->validateAll());
    QVERIFY(!box->errorLine()->isVisibleTo(box));
  }

  void aRequiredBoxMustBeTicked() {
    CheckoutFormFixture form;
    CheckoutCheckbox* box = buildBox(form, true);
    QVERIFY(!form.renderer->validateAll());
    QCOMPARE(box->errorLine()->text(), kMessage);
    QVERIFY(box->errorLine()->isVisibleTo(box));
    QTest::mouseClick(box->row(), Qt::LeftButton);
    // Ticking takes the message away at once, unticking brings it back at once.
    QVERIFY(!box->errorLine()->isVisibleTo(box));
    QTest::mouseClick(box->row(), Qt::LeftButton);
    QVERIFY(box->errorLine()->isVisibleTo(box));
    QCOMPARE(box->error(), std::optional<QString>(kMessage));
  }

  void aStoredTickIsShownAndPasses() {
    CheckoutFormFixture form;
    CheckoutCheckbox* box = buildBox(form, true, {{QStringLiteral("meta"), QJsonObject{{QStringLiteral("terms"), true}}}});
    QVERIFY(box->box()->isChecked());
    QVERIFY(form.renderer->validateAll());
  }

  void aLabelThatIsNotHtmlShowsItsTags() {
    CheckoutFormFixture form;
    CheckoutCheckbox* box = buildBox(form, false);
    auto* label = qobject_cast<QLabel*>(box->label());
    QVERIFY(label);
    QCOMPARE(label->textFormat(), Qt::PlainText);
    QCOMPARE(label->text(), QStringLiteral("I accept <b>the terms</b>"));
  }
};

QTEST_MAIN(CheckoutCheckboxWidgetTest)
#include "checkout_checkbox_widget_test.moc"
