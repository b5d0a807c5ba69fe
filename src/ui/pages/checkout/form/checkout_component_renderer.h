#pragma once

#include "core/domain/checkout_form/checkout_component.h"
#include "core/domain/checkout_form/checkout_form.h"
#include "ui/kit/themed.h"

#include <QList>
#include <QMargins>
#include <QPointer>
#include <QWidget>

#include <memory>

class AppContext;
class CheckInController;
class CheckoutFieldControl;
class QLabel;
class QVBoxLayout;

// The checkout form's questions as controls, one column from a list of components and the flow's
// holder; the form itself gives the server's messages per key. A forms or personalization page
// builds one per form, once, inside its scroll area:
//
//   auto* form = new CheckoutComponentRenderer(app, flow, *flow->state().checkoutForm, components,
//                                              {.padding = {24, 12, 24, 12}}, look, content);
//   ...on Proceed: if (form->validateAll()) { hand on flow->state().result }
//
// The scroll area should take no focus (Qt::NoFocus): a tap on a tick box or an option row takes
// none, and the click focus would otherwise go up to the scroll area and away from the text typed.
//
// Each control is made once. It stores every answer in the holder under the component's dotted key:
// texts, text areas, numbers and mobile numbers quietly (typing never rebuilds anything), every
// other answer published. The renderer follows the holder's published answers by itself and shows
// them in every control without touching focus, cursor or typed text. A divider has no padding of
// its own and twice the bottom padding below it. Hidden components and
// "meta.remember_customer" take no space; types without a control (rich select, document
// acceptance, unknown) neither. A multi-select without an answer stores [] once, at construction. A
// link in a checkbox's label opens the web view page for https addresses only.
class CheckoutComponentRenderer : public QWidget, public Themed {
  Q_OBJECT
public:
  struct Options {
    // Around each field control and a container's description.
    QMargins padding;
    // Personalization groups show only on the personalization page.
    bool showPersonalizationGroups = false;
  };

  CheckoutComponentRenderer(AppContext& app, std::shared_ptr<CheckInController> flow,
                            const CheckoutForm& form, const QList<CheckoutComponent>& components,
                            Options options, const Look& look, QWidget* parent = nullptr);

  void setLook(const Look& look) override;

  // Checks every control against the answers so far; each failing one shows its message, and the
  // first of them comes into view. True when all pass.
  bool validateAll();

  // The controls in the order they stand, and the one of a component's key.
  const QList<QPointer<CheckoutFieldControl>>& controls() const { return controls_; }
  CheckoutFieldControl* control(const QString& key) const;

private:
  void add(const CheckoutComponent& component, QVBoxLayout* column, bool showPersonalizationGroups);
  void addContainer(const CheckoutComponent& component, QVBoxLayout* column);
  void addControl(CheckoutFieldControl* control, const CheckoutComponent& component, QVBoxLayout* column);
  CheckoutFieldControl* makeControl(const CheckoutComponent& component);
  void applyAnswers();

  AppContext& app_;
  std::shared_ptr<CheckInController> flow_;
  CheckoutForm form_;
  Options options_;
  Look look_;
  QList<QPointer<CheckoutFieldControl>> controls_;
  QList<QString> keys_;
  QList<QPointer<QLabel>> descriptions_;
};
