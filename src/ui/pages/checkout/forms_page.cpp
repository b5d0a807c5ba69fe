/*
 * Puts one column with the form's components into the chain frame, keeps the column's look in step
 * with the frame's, and turns the column's proceeded signal into a hand-on to the next step.
 */
#include "ui/pages/checkout/forms_page.h"

#include "ui/kit/localization/retranslation.h"
#include "ui/pages/checkout/checkout_chain_frame.h"
#include "ui/pages/checkout/checkout_form_column.h"

#include <QVBoxLayout>

namespace {

const ChainPageDesign kDesign{};

} // namespace

PageRoute FormsPage::route(AppContext& app, std::shared_ptr<CheckInController> flow) {
  return PageRoute{routeName(), [&app, flow] {
                     // A flow without a form gives a page on an empty form.
                     return new FormsPage(app, flow, flow->state().checkoutForm.value_or(CheckoutForm{}));
                   }};
}

FormsPage::FormsPage(AppContext& app, std::shared_ptr<CheckInController> flow, const CheckoutForm& form,
                     QWidget* parent)
    : QWidget(parent), frame_(new CheckoutChainFrame(app, flow, kDesign, this)),
      questions_(new CheckoutFormColumn(app, flow, form, form.components, false)) {
  frame_->column()->addWidget(questions_);
  frame_->column()->addStretch(1);
  // Looks announced before the connection below are not heard, so the present one is handed over
  // directly.
  questions_->setLook(frame_->look());
  connect(frame_, &CheckoutChainFrame::lookChanged, questions_, &CheckoutFormColumn::setLook);
  connect(questions_, &CheckoutFormColumn::proceeded, this,
          [this] { frame_->handOn(CheckoutPass{.skipForms = true}); });
  retranslateWith(this, [this](const L10n& l10n) { frame_->setTitle(l10n.formsTitle()); });
}
