#include "ui/pages/navigation/checkout_navigation.h"

#include "core/domain/checkout_form/nested_keys.h"
#include "ui/app/app_context.h"
#include "ui/app/navigator.h"
#include "ui/pages/check_in/success_page.h"
#include "ui/pages/checkout/checkout_confirmation_page.h"
#include "ui/pages/checkout/document_signature_page.h"
#include "ui/pages/checkout/forms_page.h"
#include "ui/pages/checkout/host_select_page.h"
#include "ui/pages/checkout/personalization_page.h"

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
  if (components.isEmpty()) {
    return std::nullopt;
  }
  for (const CheckoutComponent& component : components) {
    if (component.key.contains(marker) && !(skipKeys && skipKeys->contains(component.key)) &&
        isOpen(answers, component.key)) {
      return component;
    }
  }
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
  if (host) {
    return {CheckoutPage::hostSelect, host, {}};
  }
  if (!pass.skipForms) {
    return {CheckoutPage::forms, std::nullopt, {}};
  }
  if (!pass.skipPersonalization && personalization) {
    const QList<CheckoutComponent> inner = personalization->allComponents();
    if (std::any_of(inner.begin(), inner.end(), isPersonal)) {
      return {CheckoutPage::personalization, personalization, skipKeys};
    }
  }
  if (document) {
    return {CheckoutPage::documentSignature, document, skipKeys};
  }
  return {CheckoutPage::confirmation, std::nullopt, {}};
}

namespace {

PageRoute checkoutStepRoute(AppContext& app, std::shared_ptr<CheckInController> flow,
                            const CheckoutStep& step) {
  const CheckoutComponent component = step.component.value_or(CheckoutComponent{});
  switch (step.page) {
  case CheckoutPage::hostSelect:
    return HostSelectPage::route(app, std::move(flow), component);
  case CheckoutPage::forms:
    return FormsPage::route(app, std::move(flow));
  case CheckoutPage::personalization:
    return PersonalizationPage::route(app, std::move(flow), component, step.skipKeys);
  case CheckoutPage::documentSignature:
    return DocumentSignaturePage::route(app, std::move(flow), component, step.skipKeys);
  case CheckoutPage::confirmation:
    break;
  }
  return CheckoutConfirmationPage::route(app, std::move(flow));
}

} // namespace

void goToCheckout(AppContext& app, std::shared_ptr<CheckInController> flow, const CheckoutForm& form,
                  const QJsonObject& answers, const CheckoutPass& pass) {
  app.navigator()->push(checkoutStepRoute(app, std::move(flow), nextCheckoutStep(form, answers, pass)));
}

void goToSuccessPage(AppContext& app, const BookingOrder& booking, std::shared_ptr<CheckInController> flow) {
  app.navigator()->pushAndRemoveUntilFirst(SuccessPage::route(app, booking, std::move(flow)));
}
