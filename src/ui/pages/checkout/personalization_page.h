#pragma once

#include "core/domain/checkout_form/checkout_component.h"
#include "core/domain/checkout_form/checkout_form.h"
#include "state/check_in/check_in_controller.h"
#include "state/check_in/checkout_step.h"
#include "ui/app/page_route.h"

#include <QStringList>
#include <QWidget>

#include <memory>

class AppContext;
class CheckoutChainFrame;
class CheckoutFormColumn;

// The chain page of the form's personalization group: its components, then all of its collapsable
// ones, under the group's title, which the bar does not follow (it shows it on phones only). Proceed
// hands the answers on with the page's skip keys and the group's key after them; the page's own list
// never changes, so proceeding again after Back hands on the same list.
class PersonalizationPage : public QWidget {
  Q_OBJECT
public:
  static QString routeName() { return QStringLiteral("PersonalizationPage"); }
  static PageRoute route(AppContext& app, std::shared_ptr<CheckInController> flow,
                         const CheckoutComponent& component, const QStringList& skipKeys);

  PersonalizationPage(AppContext& app, std::shared_ptr<CheckInController> flow, const CheckoutForm& form,
                      CheckoutComponent component, QStringList skipKeys, QWidget* parent = nullptr);

  // What Proceed hands on.
  CheckoutPass nextPass() const;

  CheckoutChainFrame* frame() const { return frame_; }
  CheckoutFormColumn* questions() const { return questions_; }

private:
  CheckoutComponent component_;
  const QStringList skipKeys_;
  CheckoutChainFrame* frame_;
  CheckoutFormColumn* questions_;
};
