#pragma once

#include "core/domain/checkout_form/checkout_component.h"
#include "core/domain/checkout_form/checkout_form.h"
#include "ui/kit/themed.h"

#include <QList>
#include <QWidget>

#include <memory>

class AppContext;
class CheckInController;
class CheckoutComponentRenderer;
class ExtendedButton;

// The questions of a chain page and its Proceed button: the controls of the components, made once
// for the form, a gap and the button, which spins while the flow works. Proceed checks every
// control; the failing ones show their messages and the first comes into view, and only when all
// pass does `proceeded` tell the page to hand the flow's answers on.
class CheckoutFormColumn : public QWidget, public Themed {
  Q_OBJECT
public:
  CheckoutFormColumn(AppContext& app, std::shared_ptr<CheckInController> flow, const CheckoutForm& form,
                     const QList<CheckoutComponent>& components, bool showPersonalizationGroups,
                     QWidget* parent = nullptr);

  void setLook(const Look& look) override;

  CheckoutComponentRenderer* renderer() const { return renderer_; }
  ExtendedButton* proceedButton() const { return proceed_; }

Q_SIGNALS:
  void proceeded();

private:
  void proceed();

  std::shared_ptr<CheckInController> flow_;
  CheckoutComponentRenderer* renderer_;
  QWidget* gap_;
  ExtendedButton* proceed_;
};
