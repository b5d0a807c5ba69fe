/*
 * Tests how the checkout picks its next page from the form, the answers so far and a pass that
 * records what the visitor has already been through. The expected order is host choice, forms,
 * personalization, document signatures, confirmation, where a page without anything open is left
 * out. The rows follow one visitor through the full form, with skip lists that grow from step to
 * step. A second test covers the search for open components that match a key ending.
 */
#include "state/check_in/checkout_step.h"

#include <QJsonDocument>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Builds a component whose hasComponents flag agrees with its children. The flag is read before
// the children are moved away, and a leaf leaves its component list untouched.
CheckoutComponent node(CheckoutComponentType type, const QString& key,
                       QList<CheckoutComponent> children = {}) {
  CheckoutComponent component;
  component.type = type;
  component.key = key;
  component.hasComponents = !children.isEmpty();
  if (!children.isEmpty()) {
    component.components = std::move(children);
  }
  return component;
}

CheckoutForm formOf(QList<CheckoutComponent> components) {
  CheckoutForm form;
  form.components = std::move(components);
  return form;
}

using T = CheckoutComponentType;

// A host choice, a personalization group and two documents inside a container.
CheckoutForm fullForm() {
  // The documents are keyed "documents.…" although their group is called "legal", so answers are
  // found by the component's own key and not by its place in the tree.
  return formOf(
      {node(T::group, u"booking"_s, {node(T::richSelect, u"booking.host"_s)}),
       node(T::personalizationGroup, u"p_personalization"_s, {node(T::text, u"p_personalization.name"_s)}),
       node(T::group, u"legal"_s,
            {node(T::documentAcceptance, u"documents.terms"_s),
             node(T::documentAcceptance, u"documents.privacy"_s)})});
}

// Text that is not valid JSON yields an empty object, which then reads as no answers at all. An
// apostrophe cannot appear inside a value, as it would become a double quote.
QJsonObject answered(const char* json) {
  // Single quotes stand for double ones, to keep the cases readable.
  return QJsonDocument::fromJson(QByteArray(json).replace('\'', '"')).object();
}

// The terms are accepted and signed while the privacy document has no answer, which leaves exactly
// one document to ask for.
const char* const kHostAndTerms = "{'booking': {'host': 'h1'}, 'documents': {'terms': {'accepted': true, "
                                  "'send_copy': false, 'signature': '<svg/>'}}}";

} // namespace

// The columns carry these types in a QVariant, which needs them declared.
Q_DECLARE_METATYPE(CheckoutPass)
Q_DECLARE_METATYPE(CheckoutPage)

class CheckoutStepTest : public QObject {
  Q_OBJECT
private Q_SLOTS:
  void choosesTheNextPage_data() {
    QTest::addColumn<CheckoutForm>("form");
    QTest::addColumn<QJsonObject>("answers");
    QTest::addColumn<CheckoutPass>("pass");
    QTest::addColumn<CheckoutPage>("page");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QStringList>("skipKeys");

    const CheckoutForm plain = formOf({node(T::text, u"customer.email"_s)});
    const QStringList none;
    // The three lists are the skip keys after each further page: personalization, then the first
    // document, then the second.
    const QStringList personal{u"p_personalization"_s};
    const QStringList personalAndTerms{u"p_personalization"_s, u"documents.terms"_s};
    const QStringList everything{u"p_personalization"_s, u"documents.terms"_s, u"documents.privacy"_s};
    QTest::addRow("plain form, first")
        << plain << QJsonObject() << CheckoutPass{} << CheckoutPage::forms << QString() << none;
    QTest::addRow("plain form, after the forms") << plain << QJsonObject() << CheckoutPass{.skipForms = true}
                                                 << CheckoutPage::confirmation << QString() << none;
    // An unanswered host comes before the forms, even though no page has been passed yet.
    QTest::addRow("open host") << fullForm() << QJsonObject() << CheckoutPass{} << CheckoutPage::hostSelect
                               << u"booking.host"_s << none;
    QTest::addRow("host chosen") << fullForm() << answered("{'booking': {'host': 'h1'}}") << CheckoutPass{}
                                 << CheckoutPage::forms << QString() << none;
    // With the forms passed, personalization comes before the two documents, which are open as
    // well.
    QTest::addRow("after the forms") << fullForm() << answered("{'booking': {'host': 'h1'}}")
                                     << CheckoutPass{.skipForms = true} << CheckoutPage::personalization
                                     << u"p_personalization"_s << none;
    // Personalization is passed here by its key alone, as skipPersonalization is not set. The step
    // hands the skip list on unchanged.
    QTest::addRow("after personalization")
        << fullForm() << answered("{'booking': {'host': 'h1'}}")
        << CheckoutPass{.skipForms = true, .skipKeys = personal} << CheckoutPage::documentSignature
        << u"documents.terms"_s << personal;
    // An accepted document stays open by its answer: the skip list passes it.
    QTest::addRow("after the first document")
        << fullForm() << answered(kHostAndTerms)
        << CheckoutPass{.skipForms = true, .skipKeys = personalAndTerms, .skipPersonalization = true}
        << CheckoutPage::documentSignature << u"documents.privacy"_s << personalAndTerms;
    // The confirmation carries an empty skip list although the pass holds three keys.
    QTest::addRow("after both documents")
        << fullForm() << answered(kHostAndTerms)
        << CheckoutPass{.skipForms = true, .skipKeys = everything, .skipPersonalization = true}
        << CheckoutPage::confirmation << QString() << none;
    // A group that holds nothing but documents and options gets no personalization page of its
    // own. The document inside it is offered for signature directly.
    QTest::addRow("personalization of documents and options only")
        << formOf({node(T::personalizationGroup, u"p_personalization"_s,
                        {node(T::documentAcceptance, u"p_personalization.documents.a"_s),
                         node(T::richSelect, u"p_personalization.pick"_s)})})
        << QJsonObject() << CheckoutPass{.skipForms = true} << CheckoutPage::documentSignature
        << u"p_personalization.documents.a"_s << none;
  }

  void choosesTheNextPage() {
    QFETCH(CheckoutForm, form);
    QFETCH(QJsonObject, answers);
    QFETCH(CheckoutPass, pass);
    QFETCH(CheckoutPage, page);
    QFETCH(QString, key);
    QFETCH(QStringList, skipKeys);
    const CheckoutStep step = nextCheckoutStep(form, answers, pass);
    QCOMPARE(step.page, page);
    // Pages such as the forms and the confirmation have no component, which is compared as an
    // empty key.
    QCOMPARE(step.component ? step.component->key : QString(), key);
    QCOMPARE(step.skipKeys, skipKeys);
  }

  // An answer map counts as given only when it is accepted and names a host.
  void findsOpenComponentsLevelByLevel() {
    const QList<CheckoutComponent> components = fullForm().components;
    // With no components to search the result is empty, not an error.
    QCOMPARE(findNestedComponent({}, u".host"_s, {}, std::nullopt), std::nullopt);
    // The answer is a map that is accepted but names no host, so "booking.host" still counts as
    // open. The search text ".host" matches the end of that key.
    QCOMPARE(findNestedComponent(components, u".host"_s,
                                 answered("{'booking': {'host': {'accepted': true}}}"), std::nullopt)
                 ->key,
             u"booking.host"_s);
    // The same map with a host inside it counts as given, so nothing is left to find.
    QCOMPARE(findNestedComponent(components, u".host"_s,
                                 answered("{'booking': {'host': {'accepted': true, 'host': 'h1'}}}"),
                                 std::nullopt),
             std::nullopt);
    // There is no answer here at all: the key in the skip list is enough to pass the component.
    QCOMPARE(findNestedComponent(components, u".host"_s, {}, QStringList{u"booking.host"_s}), std::nullopt);
  }
};

QTEST_APPLESS_MAIN(CheckoutStepTest)
#include "checkout_step_test.moc"
