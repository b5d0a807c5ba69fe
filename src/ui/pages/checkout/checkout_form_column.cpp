/*
 * Stacks a form's controls above a Proceed button and lets a press through only when the answers
 * pass. The flow's status is mirrored into the button's loading state, and proceed() reads that
 * state back as its lock against a second press. The answers do not travel with `proceeded`; the
 * listener takes them from the flow.
 */
#include "ui/pages/checkout/checkout_form_column.h"

#include "state/check_in/check_in_controller.h"
#include "ui/app/state_binding.h"
#include "ui/kit/buttons/extended_button.h"
#include "ui/kit/localization/retranslation.h"
#include "ui/pages/checkout/form/checkout_component_renderer.h"

#include <QVBoxLayout>

namespace {

// The standard spacing below each question.
const QMargins kPadding{0, 0, 0, 16};
const ScreenClassChoice<int> kProceedGap{.fallback = 32, .mobile = 24, .terminal = 64};

} // namespace

CheckoutFormColumn::CheckoutFormColumn(AppContext& app, std::shared_ptr<CheckInController> flow,
                                       const CheckoutForm& form, const QList<CheckoutComponent>& components,
                                       bool showPersonalizationGroups, QWidget* parent)
    : QWidget(parent), flow_(std::move(flow)),
      renderer_(new CheckoutComponentRenderer(
          app, flow_, form, components,
          {.padding = kPadding, .showPersonalizationGroups = showPersonalizationGroups}, {}, this)),
      gap_(new QWidget(this)), proceed_(new ExtendedButton(ExtendedButtonType::primary, {}, this)) {
  setAutoFillBackground(false);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(renderer_);
  // The gap is a widget of its own because its height changes with the screen class in setLook().
  // It adds to the padding below the last question: with the fallback, 16 + 32 = 48 above the
  // button.
  column->addWidget(gap_);
  column->addWidget(proceed_);
  proceed_->setExpand(true);
  connect(proceed_, &ExtendedButton::clicked, this, &CheckoutFormColumn::proceed);
  retranslateWith(this, [this](const L10n& l10n) { proceed_->setLabel(l10n.proceed()); });
  bindState(
      this, *flow_, [](const CheckInState& state) { return state.status == StateStatus::request; },
      [this](bool working) { proceed_->setLoading(working); });
}

void CheckoutFormColumn::setLook(const Look& look) {
  renderer_->setLook(look);
  proceed_->setLook(look);
  gap_->setFixedHeight(kProceedGap.choose(look.screen));
}

void CheckoutFormColumn::proceed() {
  // The loading test comes first, so that a press during a request does not even run the checks,
  // which would bring up messages and scroll the page.
  if (proceed_->isLoading() || !renderer_->validateAll()) {
    return;
  }
  Q_EMIT proceeded();
}
