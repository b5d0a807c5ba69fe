#pragma once

#include "core/domain/checkout_form/checkout_form.h"
#include "state/check_in/check_in_controller.h"
#include "ui/app/page_route.h"

#include <QWidget>

#include <memory>

class AppContext;
class CheckoutChainFrame;
class CheckoutFormColumn;

// The chain page of the checkout form's general questions: every top-level component of the form
// (the host, the documents and the personalization group have pages of their own and show nothing
// here). Proceed hands the answers on past the forms, without skip keys, so that after a return from
// the confirmation every later page comes again.
class FormsPage : public QWidget {
  Q_OBJECT
public:
  static QString routeName() { return QStringLiteral("FormsPage"); }
  // The page asks the form the flow holds when the route is pushed.
  static PageRoute route(AppContext& app, std::shared_ptr<CheckInController> flow);

  FormsPage(AppContext& app, std::shared_ptr<CheckInController> flow, const CheckoutForm& form,
            QWidget* parent = nullptr);

  CheckoutChainFrame* frame() const { return frame_; }
  CheckoutFormColumn* questions() const { return questions_; }

private:
  CheckoutChainFrame* frame_;
  CheckoutFormColumn* questions_;
};
