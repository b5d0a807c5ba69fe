/*
 * Lists a group's questions in one column inside the chain frame and, when the column reports
 * proceeded, gives the frame the pass built by nextPass(). The group and the skip keys are held by
 * the page itself, so that pass does not depend on the caller's copies.
 */
#include "ui/pages/checkout/personalization_page.h"

#include "ui/pages/checkout/checkout_chain_frame.h"
#include "ui/pages/checkout/checkout_form_column.h"

#include <QVBoxLayout>

namespace {

const ChainPageDesign kDesign{.tracksHeading = false};

QList<CheckoutComponent> questionsOf(const CheckoutComponent& group) {
  // A missing list counts as empty, so a group with neither list yields no questions.
  return group.components.value_or(QList<CheckoutComponent>{}) +
         group.collapsableComponents.value_or(QList<CheckoutComponent>{});
}

} // namespace

PageRoute PersonalizationPage::route(AppContext& app, std::shared_ptr<CheckInController> flow,
                                     const CheckoutComponent& component, const QStringList& skipKeys) {
  // The component and the keys are copied into the route, so the caller's may go before the page
  // is built. The app context is held by reference and must outlive the route.
  return PageRoute{routeName(), [&app, flow, component, skipKeys] {
                     return new PersonalizationPage(
                         app, flow, flow->state().checkoutForm.value_or(CheckoutForm{}), component, skipKeys);
                   }};
}

PersonalizationPage::PersonalizationPage(AppContext& app, std::shared_ptr<CheckInController> flow,
                                         const CheckoutForm& form, CheckoutComponent component,
                                         QStringList skipKeys, QWidget* parent)
    : QWidget(parent), component_(std::move(component)), skipKeys_(std::move(skipKeys)),
      frame_(new CheckoutChainFrame(app, flow, kDesign, this)),
      questions_(new CheckoutFormColumn(app, flow, form, questionsOf(component_), true)) {
  frame_->column()->addWidget(questions_);
  frame_->column()->addStretch(1);
  frame_->setTitle(component_.title.value_or(QString()));
  questions_->setLook(frame_->look());
  connect(frame_, &CheckoutChainFrame::lookChanged, questions_, &CheckoutFormColumn::setLook);
  connect(questions_, &CheckoutFormColumn::proceeded, this, [this] { frame_->handOn(nextPass()); });
}

CheckoutPass PersonalizationPage::nextPass() const {
  // The sum is a new list: keys "a" with the group key "b" give "a", "b", and skipKeys_ still
  // holds "a".
  return CheckoutPass{.skipForms = true, .skipKeys = skipKeys_ + QStringList{component_.key}};
}
