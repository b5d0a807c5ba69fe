/*
 * Chooses the next checkout page from the form, the answers so far and what earlier pages passed
 * on. Three searches go through the component tree for an open document, host and personalization,
 * each recognised by a marker in its key. The needs are then tested in a fixed order, and when
 * none is left the answer is the confirmation page.
 */
#include "state/check_in/checkout_step.h"

#include "core/domain/checkout_form/nested_keys.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// A text answer (a chosen host) is given; a map answer stays open unless it is accepted and names a
// host, so an accepted document is kept from showing again by the skip list alone.
bool isOpen(const QJsonObject& answers, const QString& key) {
  const std::optional<QJsonValue> answer = getNestedKey(answers, key);
  if (!answer) {
    return true;
  }
  if (!answer->isObject()) {
    return false;
  }
  const QJsonObject map = answer->toObject();
  // The comparison needs a JSON boolean: an "accepted" holding the text "true" leaves the
  // component open, and so does a true without a "host" entry beside it.
  return map.value(u"accepted"_s) != QJsonValue(true) || !map.contains(u"host"_s);
}

bool isPersonal(const CheckoutComponent& component) {
  return component.type != CheckoutComponentType::documentAcceptance &&
         component.type != CheckoutComponentType::richSelect;
}

} // namespace

std::optional<CheckoutComponent> findNestedComponent(const QList<CheckoutComponent>& components,
                                                     const QString& marker, const QJsonObject& answers,
                                                     const std::optional<QStringList>& skipKeys) {
  // Ends the recursion: below the deepest components no children are gathered, so the list handed
  // down is empty.
  if (components.isEmpty()) {
    return std::nullopt;
  }
  for (const CheckoutComponent& component : components) {
    if (component.key.contains(marker) && !(skipKeys && skipKeys->contains(component.key)) &&
        isOpen(answers, component.key)) {
      return component;
    }
  }
  // Gathers the children of the whole level before going down, so a match near the root wins over
  // a deeper one listed earlier. Components that were skipped or answered still contribute their
  // children.
  QList<CheckoutComponent> children;
  for (const CheckoutComponent& component : components) {
    children.append(component.components.value_or(QList<CheckoutComponent>{}));
  }
  return findNestedComponent(children, marker, answers, skipKeys);
}

CheckoutStep nextCheckoutStep(const CheckoutForm& form, const QJsonObject& answers,
                              const CheckoutPass& pass) {
  const auto document = findNestedComponent(form.components, u"documents."_s, answers, pass.skipKeys);
  const auto host = findNestedComponent(form.components, u".host"_s, answers, pass.skipKeys);
  const auto personalization =
      findNestedComponent(form.components, u"_personalization"_s, answers, pass.skipKeys);
  const QStringList skipKeys = pass.skipKeys.value_or(QStringList{});
  // Tested before skipForms, so an open host holds back the forms page too.
  if (host) {
    return {CheckoutPage::hostSelect, host, {}};
  }
  if (!pass.skipForms) {
    return {CheckoutPage::forms, std::nullopt, {}};
  }
  if (!pass.skipPersonalization && personalization) {
    const QList<CheckoutComponent> inner = personalization->allComponents();
    // A personalization with nothing but document acceptances and rich selects inside gets no page
    // of its own; control falls through to the document test.
    if (std::any_of(inner.begin(), inner.end(), isPersonal)) {
      return {CheckoutPage::personalization, personalization, skipKeys};
    }
  }
  if (document) {
    return {CheckoutPage::documentSignature, document, skipKeys};
  }
  return {CheckoutPage::confirmation, std::nullopt, {}};
}
