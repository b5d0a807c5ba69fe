/*
 * Chooses and opens pages of the checkout chain. nextCheckoutStep() works out the step from the
 * form, the answers and the pass; checkoutStepRoute() turns it into a route for the navigator to
 * push. A finished flow takes the other way, to the success page.
 */
#include "ui/pages/navigation/checkout_navigation.h"

#include "ui/app/app_context.h"
#include "ui/app/navigator.h"
#include "ui/pages/check_in/success_page.h"
#include "ui/pages/checkout/checkout_confirmation_page.h"
#include "ui/pages/checkout/document_signature_page.h"
#include "ui/pages/checkout/forms_page.h"
#include "ui/pages/checkout/host_select_page.h"
#include "ui/pages/checkout/personalization_page.h"

namespace {

PageRoute checkoutStepRoute(AppContext& app, std::shared_ptr<CheckInController> flow,
                            const CheckoutStep& step) {
  // A step may come without a component; the forms and confirmation routes do not use it.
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
    // Confirmation shares the return below the switch, which also gives a route for a value that
    // matches no case.
    break;
  }
  return CheckoutConfirmationPage::route(app, std::move(flow));
}

} // namespace

void goToCheckout(AppContext& app, std::shared_ptr<CheckInController> flow, const CheckoutForm& form,
                  const QJsonObject& answers, const CheckoutPass& pass) {
  // The form and the answers serve only to pick the step. The page's route gets the flow and what
  // the step carries.
  app.navigator()->push(checkoutStepRoute(app, std::move(flow), nextCheckoutStep(form, answers, pass)));
}

void goToSuccessPage(AppContext& app, const BookingOrder& booking, std::shared_ptr<CheckInController> flow) {
  app.navigator()->pushAndRemoveUntilFirst(SuccessPage::route(app, booking, std::move(flow)));
}
