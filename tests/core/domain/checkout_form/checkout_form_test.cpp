/*
 * Checks the decoding of checkout forms, their components, options and host entries, and that what
 * is written back decodes to the same value. Some cases change the shared fixture, others build
 * small components with leaf() and nested(). Input is treated in two ways: a broken required part
 * ends in a DecodeError of a certain kind, while an unknown component type, an odd icon or errors
 * that are no object are tolerated. allComponents() is checked by the keys it returns, in their
 * order.
 */
#include "core/domain/checkout_form/checkout_form.h"
#include "core/domain/checkout_form/checkout_rich_select_item.h"
#include "core/domain/json/decode_error.h"

#include "support/decode_failure.h"
#include "support/json_fixture.h"
#include "support/json_member.h"

#include <QTest>

namespace {
QJsonObject formFixture() {
  return loadJsonFixture(QStringLiteral("core/domain/checkout_form/fixtures/checkout_form.json"));
}

// An index past the end gives an empty object instead of failing here.
QJsonObject componentFixture(int index) {
  return formFixture().value("components").toArray().at(index).toObject();
}

QStringList keysOf(const QList<CheckoutComponent>& components) {
  QStringList keys;
  for (const auto& component : components) {
    keys.append(component.key);
  }
  return keys;
}

// A small component that decodes; the refusal cases take members such as type, key or hidden away
// from it.
QJsonObject leaf(const QString& type, const QString& key) {
  return {{"type", type}, {"key", key}, {"isInput", true}, {"hasComponents", false}, {"hidden", false}};
}

// Groups `levels` deep, the last one holding a text field, nested under `childrenKey`.
QJsonObject nested(int levels, const QString& childrenKey) {
  // Built from the inside out, with the text field counted as a level: for 3 levels the loop runs
  // twice and gives a group in a group around the text.
  QJsonObject component = leaf("text", "k");
  for (int level = 1; level < levels; ++level) {
    component = withMember(leaf("group", "g"), childrenKey, QJsonArray{component});
  }
  return component;
}
} // namespace

Q_DECLARE_METATYPE(DecodeError::Kind)

class CheckoutFormTest : public QObject {
  Q_OBJECT
private Q_SLOTS:
  void decodesTheFormWhole() {
    const CheckoutForm form = CheckoutForm::fromJson(formFixture());
    QCOMPARE(form.submitAction, (CheckoutSubmitAction{"submit", "Book now"}));
    QVERIFY(form.requiresPayment && !form.isValid);
    QCOMPARE(form.validations.value("email"), (QStringList{"required", "email"}));
    QCOMPARE(form.validations.value("booking.host"), QStringList{});
    QCOMPARE(form.defaultValues.value("address").toObject().value("country_code"), QJsonValue("AT"));
    QVERIFY(form.errors.isEmpty());
    QCOMPARE(form.components.size(), 5);

    const CheckoutComponent personalization = form.components.at(2);
    QCOMPARE(personalization.type, CheckoutComponentType::personalizationGroup);
    // A type that is not known is kept as unknown and does not refuse the form; allComponents()
    // leaves such a child out.
    QCOMPARE(personalization.components->at(1).type, CheckoutComponentType::unknown);
    QCOMPARE(personalization.components->at(2).components->at(0).value, QJsonValue("AT"));
    // Decoding keeps all four collapsable children; the choice among them is made later, by
    // allComponents().
    QCOMPARE(personalization.collapsableComponents->size(), 4);
    QCOMPARE(CheckoutComponent::fromJson(personalization.toJson()), personalization);

    const CheckoutComponent email = form.components.at(0);
    // Optional members that are absent stay without a value, which is not the same as an empty
    // object or list.
    QCOMPARE(email.meta, std::nullopt);
    QCOMPARE(email.components, std::nullopt);
    QCOMPARE(email.validationMessages.value("required"), QJsonValue("Please enter your e-mail address"));
    QCOMPARE(form.components.at(1).components->at(0).optionsUrl, "https://b.kiosk.test/api/ui/hosts?oid=o1");

    const CheckoutComponent terms = form.components.at(3);
    QCOMPARE(terms.type, CheckoutComponentType::documentAcceptance);
    QCOMPARE(terms.meta->value("document_id"), QJsonValue("doc-5"));
    QCOMPARE(terms.bookingId, "42");
    QVERIFY(terms.allowBookingRemoval);
    QVERIFY(terms.validationMessages.isEmpty());
    QVERIFY(!email.allowBookingRemoval);

    // Answers keep their JSON type: the number 0, the flag false and an object are not turned into
    // texts, and neither 0 nor false counts as missing.
    const QList<CheckoutComponentOption> options = *form.components.at(4).options;
    QCOMPARE(options.at(0).value, QJsonValue(0));
    QCOMPARE(options.at(1).value, QJsonValue(false));
    QCOMPARE(options.at(2).value, QJsonValue(QJsonObject{{"count", 9}}));
  }

  void allComponentsTakesDirectChildrenWorthAPage_data() {
    QTest::addColumn<int>("index");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("no children") << 0 << QStringList{};
    QTest::newRow("children only") << 1 << QStringList{"booking.host"};
    // The unknown child and collapsable ones without the "required" rule go; grandchildren stay inside.
    QTest::newRow("children and required collapsables")
        << 2
        << QStringList{"booking_personalization.given_name", "booking_personalization.address",
                       "booking_personalization.phone"};
  }

  // The component at index 2 has an unknown child and four collapsable ones, yet only three keys
  // come out. The address appears by its own key, without its children's.
  void allComponentsTakesDirectChildrenWorthAPage() {
    QFETCH(int, index);
    QFETCH(QStringList, expected);
    QCOMPARE(keysOf(CheckoutComponent::fromJson(componentFixture(index)).allComponents()), expected);
  }

  // The group has no components member at all, and its collapsable children must still be found.
  void allComponentsWithOnlyCollapsableChildren() {
    QJsonObject phone = leaf("mobile", "phone");
    // This rule is what lets phone in; plain has no rules and is left out.
    phone.insert("validation", QJsonArray{"required"});
    QJsonObject group = leaf("group", "g");
    group.insert("collapsableComponents", QJsonArray{leaf("text", "plain"), phone});
    QCOMPARE(keysOf(CheckoutComponent::fromJson(group).allComponents()), QStringList{"phone"});
  }

  // Whatever is not an object counts as no errors, and the form is still decoded.
  void errorsAreReadOnlyFromAnObject_data() {
    QTest::addColumn<QJsonValue>("errors");
    QTest::addColumn<int>("count");
    QTest::newRow("empty list") << QJsonValue(QJsonArray{}) << 0;
    QTest::newRow("missing") << QJsonValue(QJsonValue::Undefined) << 0;
    QTest::newRow("null") << QJsonValue() << 0;
    QTest::newRow("text") << QJsonValue("invalid") << 0;
    // The count is of fields, not of messages: email with its one text gives 1.
    QTest::newRow("object") << QJsonValue(QJsonObject{{"email", QJsonArray{"taken"}}}) << 1;
  }

  void errorsAreReadOnlyFromAnObject() {
    QFETCH(QJsonValue, errors);
    QFETCH(int, count);
    QCOMPARE(CheckoutForm::fromJson(withMember(formFixture(), "errors", errors)).errors.size(), count);
  }

  void refusesBrokenForms_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QJsonValue>("value");
    QTest::addColumn<DecodeError::Kind>("kind");
    // Setting an undefined value removes the member at the path, nested ones such as
    // submitAction.label included.
    const QJsonValue removed(QJsonValue::Undefined);
    QTest::newRow("no default") << "default" << removed << DecodeError::Kind::type;
    QTest::newRow("no submit action") << "submitAction" << removed << DecodeError::Kind::type;
    QTest::newRow("submit action without label")
        << "submitAction.label" << removed << DecodeError::Kind::type;
    QTest::newRow("no validity flag") << "isValid" << removed << DecodeError::Kind::type;
    QTest::newRow("no components") << "components" << removed << DecodeError::Kind::type;
    // The list itself is right, but its item is a number, which is not converted to a text.
    QTest::newRow("validation rule not a text")
        << "validations.email" << QJsonValue(QJsonArray{1}) << DecodeError::Kind::type;
    // Once the errors are an object their content is checked, unlike the shapes that are passed
    // over as no errors.
    QTest::newRow("errors with a rule not a text")
        << "errors" << QJsonValue(QJsonObject{{"email", QJsonArray{false}}}) << DecodeError::Kind::type;
  }

  void refusesBrokenForms() {
    QFETCH(QString, path);
    QFETCH(QJsonValue, value);
    QFETCH(DecodeError::Kind, kind);
    const auto failure =
        decodeFailure([&] { CheckoutForm::fromJson(withMember(formFixture(), path, value)); });
    QVERIFY(failure);
    QCOMPARE(failure->kind(), kind);
  }

  void refusesBrokenComponents_data() {
    QTest::addColumn<QJsonObject>("component");
    QTest::addColumn<DecodeError::Kind>("kind");
    // A missing type is an argument error, as the type is chosen from known values; a missing key
    // or flag is a type error.
    QTest::newRow("no type") << withMember(leaf("text", "k"), "type") << DecodeError::Kind::argument;
    QTest::newRow("no key") << withMember(leaf("text", "k"), "key") << DecodeError::Kind::type;
    QTest::newRow("no hidden flag") << withMember(leaf("text", "k"), "hidden") << DecodeError::Kind::type;
    // An email component without meta decodes, but a meta that is there must be an object, and an
    // empty list does not pass for one.
    QTest::newRow("meta not an object")
        << withMember(leaf("text", "k"), "meta", QJsonArray{}) << DecodeError::Kind::type;
    // The innermost object is empty and so lacks its type. Its argument error has to come out
    // through the row and the group unchanged.
    QTest::newRow("broken grandchild")
        << withMember(leaf("group", "g"), "components",
                      QJsonArray{withMember(leaf("row", "r"), "components", QJsonArray{QJsonObject{}})})
        << DecodeError::Kind::argument;
    QTest::newRow("option without value")
        << withMember(leaf("select", "s"), "options", QJsonArray{QJsonObject{{"label", "A"}}})
        << DecodeError::Kind::type;
    // Null counts as no value, although 0 and false are accepted as answers.
    QTest::newRow("option with null value")
        << withMember(leaf("select", "s"), "options",
                      QJsonArray{QJsonObject{{"label", "A"}, {"value", QJsonValue()}}})
        << DecodeError::Kind::type;
    // One level more than componentsNestUpTo32Deep() accepts. The limit holds for both kinds of
    // children, as the next row shows.
    QTest::newRow("components 33 deep") << nested(33, "components") << DecodeError::Kind::format;
    QTest::newRow("collapsable ones 33 deep")
        << nested(33, "collapsableComponents") << DecodeError::Kind::format;
    // Far past the limit the outcome is the same format error.
    QTest::newRow("500 deep") << nested(500, "components") << DecodeError::Kind::format;
  }

  void componentsNestUpTo32Deep() {
    // 31 groups around one text field, the deepest nesting that is accepted; the round trip shows
    // that toJson() writes it out in full.
    const QJsonObject component = nested(32, "components");
    const CheckoutComponent decoded = CheckoutComponent::fromJson(component);
    QCOMPARE(CheckoutComponent::fromJson(decoded.toJson()), decoded);
  }

  void refusesBrokenComponents() {
    QFETCH(QJsonObject, component);
    QFETCH(DecodeError::Kind, kind);
    const auto failure = decodeFailure([&] { CheckoutComponent::fromJson(component); });
    // Ends the test when the component was decoded after all, before failure is dereferenced.
    QVERIFY(failure);
    QCOMPARE(failure->kind(), kind);
  }

  // A list of two texts gives its second one as the icon. The other shapes here leave the icon out
  // and do not refuse the option.
  void optionIconsComeOnlyFromAStyleAndNamePair_data() {
    QTest::addColumn<QJsonValue>("icon");
    QTest::addColumn<std::optional<QString>>("expected");
    // An optional of the column's exact type, since a bare std::nullopt would not match the
    // column.
    const std::optional<QString> none;
    QTest::newRow("pair") << QJsonValue(QJsonArray{"solid", "star"}) << std::optional<QString>("star");
    QTest::newRow("text") << QJsonValue("star") << none;
    QTest::newRow("one element") << QJsonValue(QJsonArray{"star"}) << none;
    QTest::newRow("three elements") << QJsonValue(QJsonArray{"solid", "star", "x"}) << none;
    QTest::newRow("two numbers") << QJsonValue(QJsonArray{1, 2}) << none;
    QTest::newRow("missing") << QJsonValue(QJsonValue::Undefined) << none;
  }

  void optionIconsComeOnlyFromAStyleAndNamePair() {
    QFETCH(QJsonValue, icon);
    QFETCH(std::optional<QString>, expected);
    const QJsonObject option = withMember(QJsonObject{{"label", "A"}, {"value", "a"}}, "icon", icon);
    const CheckoutComponentOption decoded = CheckoutComponentOption::fromJson(option);
    QCOMPARE(decoded.icon, expected);
    // The style is not kept: solid and star decode to star and are written as regular and star.
    // Without an icon the member is written as null, not left out.
    QCOMPARE(decoded.toJson().value("icon"),
             expected ? QJsonValue(QJsonArray{"regular", *expected}) : QJsonValue());
  }

  void optionsRoundTrip_data() {
    QTest::addColumn<QJsonObject>("option");
    QTest::newRow("with an icon") << QJsonObject{
        {"label", "A"}, {"value", "a"}, {"icon", QJsonArray{"solid", "star"}}};
    QTest::newRow("without an icon") << QJsonObject{{"label", "A"}, {"value", "a"}};
    QTest::newRow("an icon of no shape") << QJsonObject{{"label", "A"}, {"value", 0}, {"icon", "star"}};
    QTest::newRow("a false answer") << QJsonObject{
        {"label", "No"}, {"value", false}, {"icon", QJsonArray{"far", "x"}}};
    QTest::newRow("an object answer") << QJsonObject{
        {"label", "Many"}, {"value", QJsonObject{{"count", 9}}}, {"icon", QJsonArray{"fas", "box"}}};
  }

  // Compares the decoded options and not their JSON, which may differ: a style of solid or fas
  // comes back as regular, and an icon of no shape as null.
  void optionsRoundTrip() {
    QFETCH(QJsonObject, option);
    const CheckoutComponentOption decoded = CheckoutComponentOption::fromJson(option);
    QCOMPARE(CheckoutComponentOption::fromJson(decoded.toJson()), decoded);
  }

  void aFormWithOptionIconsRoundTrips() {
    const CheckoutComponent select = CheckoutForm::fromJson(formFixture()).components.at(4);
    QCOMPARE(select.options->at(0).icon, QStringLiteral("star"));
    // The same holds through the component: its options are written and read again with their
    // icons.
    QCOMPARE(CheckoutComponent::fromJson(select.toJson()), select);
  }

  void hostOptionsDecode() {
    const QJsonArray data =
        loadJsonFixture(QStringLiteral("core/domain/checkout_form/fixtures/host_options.json"))
            .value("data")
            .toArray();
    // The first entry has all five fields; the second one, used below, has no index character and
    // still decodes.
    const CheckoutRichSelectItem ada = CheckoutRichSelectItem::fromJson(data.at(0).toObject());
    QCOMPARE(ada, (CheckoutRichSelectItem{"u-1", "Ada Lovelace", "Engineering",
                                          "https://cdn.kiosk.test/ada.png", "A"}));
    QCOMPARE(CheckoutRichSelectItem::fromJson(ada.toJson()), ada);
    QCOMPARE(CheckoutRichSelectItem::fromJson(data.at(1).toObject()).indexCharacter, std::nullopt);
    // Without a value withMember() removes the title, which an entry must have.
    QVERIFY_THROWS_EXCEPTION(DecodeError,
                             CheckoutRichSelectItem::fromJson(withMember(data.at(1).toObject(), "title")));
    // The value must be a text; the number 2 is refused, unlike in a component's option, where
    // numbers are answers.
    QVERIFY_THROWS_EXCEPTION(DecodeError,
                             CheckoutRichSelectItem::fromJson(withMember(data.at(1).toObject(), "value", 2)));
  }
};

// No application object is made: the tests only decode, encode and compare.
QTEST_APPLESS_MAIN(CheckoutFormTest)
#include "checkout_form_test.moc"
