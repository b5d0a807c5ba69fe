// The comparisons come in the order that once made the form's equality deleted: a list of components
// first, then a holder's state with a form inside.
#include "core/domain/checkout_form/checkout_component.h"

namespace {
// The list's comparison is compiled here, ahead of the include of checkout_form.h. Moving this
// function below that include would change the order under check.
bool sameComponents(const QList<CheckoutComponent>& a, const QList<CheckoutComponent>& b) {
  return a == b;
}
} // namespace

#include "core/domain/checkout_form/checkout_form.h"
#include "support/json_fixture.h"
#include "support/json_member.h"

#include <QTest>

#include <concepts>
#include <optional>

namespace {
// Like a state holder's state: a form among other fields, compared by default.
struct FormState {
  // Both states in the comparison below get the same status, so the form alone decides.
  int status = 0;
  std::optional<CheckoutForm> form;
  bool operator==(const FormState&) const = default;
};
// A defaulted operator== that cannot be formed is deleted without an error; these asserts turn
// that into a failed build.
static_assert(std::equality_comparable<CheckoutComponent>);
static_assert(std::equality_comparable<CheckoutForm>);
static_assert(std::equality_comparable<FormState>);

QJsonObject formFixture() {
  return loadJsonFixture(QStringLiteral("core/domain/checkout_form/fixtures/checkout_form.json"));
}
} // namespace

class CheckoutFormEqualityTest : public QObject {
  Q_OBJECT
private Q_SLOTS:
  void formsCompareByEveryFieldDownTheTree_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QJsonValue>("value");
    QTest::addColumn<bool>("equal");
    // Writes back the value the fixture already has: the control row, showing that the change and
    // the decoding alone make no difference.
    QTest::newRow("the same form") << "isValid" << formFixture().value("isValid") << true;
    // Inverts the fixture's own flag, so the forms differ whichever value it holds.
    QTest::newRow("a flag") << "requiresPayment"
                            << QJsonValue(!formFixture().value("requiresPayment").toBool()) << false;
    QTest::newRow("the submit label") << "submitAction.label" << QJsonValue("Pay") << false;
    QTest::newRow("the default answers") << "default" << QJsonValue(QJsonObject{{"x", 1}}) << false;
    QTest::newRow("no components") << "components" << QJsonValue(QJsonArray{}) << false;
  }

  void formsCompareByEveryFieldDownTheTree() {
    QFETCH(QString, path);
    QFETCH(QJsonValue, value);
    QFETCH(bool, equal);
    const FormState original{1, CheckoutForm::fromJson(formFixture())};
    const FormState changed{1, CheckoutForm::fromJson(withMember(formFixture(), path, value))};
    QCOMPARE(original == changed, equal);
    QCOMPARE(original.form == changed.form, equal);
  }

  void componentsCompareDeep() {
    const CheckoutForm form = CheckoutForm::fromJson(formFixture());
    // The call of last() below needs at least one component.
    QVERIFY(!form.components.isEmpty());
    QList<CheckoutComponent> changed = form.components;
    // Still a plain copy here, so the difference found at the end comes from the added child.
    QVERIFY(sameComponents(form.components, changed));
    CheckoutComponent child;
    child.key = QStringLiteral("nested.child");
    // Copies the last component's children, or starts an empty list where it has none, and adds
    // one. The child sits a level down, so only a comparison that goes into components finds it.
    // The form's own list stays as it was, since changed detaches on writing.
    changed.last().components = changed.last().components.value_or(QList<CheckoutComponent>{}) << child;
    QVERIFY(!sameComponents(form.components, changed));
  }
};

QTEST_APPLESS_MAIN(CheckoutFormEqualityTest)
#include "checkout_form_equality_test.moc"
