#pragma once

#include "state/check_in/check_in_controller.h"
#include "ui/app/page_route.h"
#include "ui/kit/themed.h"
#include "ui/pages/booking/flow_lead.h"

#include <QWidget>

#include <memory>

class AppContext;
class BookingPageFrame;
class ExtendedButton;
class GroupedItemSelection;
class QuantityInput;
enum class QuantityInputAction;

// What the visitor books on the flow's resource. A resource that books a sequence of services takes
// a quantity per service up to its limit and goes on with Continue; any other goes on at the tap on
// a service. The page leads on by what the holder publishes for its own choice while it is on top:
// the durations, the success page, or the checkout chain.
class ServiceSelectionPage : public QWidget, public Themed {
  Q_OBJECT
public:
  enum class Mode { singleChoice, bookingSequence };

  static QString routeName() { return QStringLiteral("ServiceSelectionPage"); }
  // On the running flow's holder, which the route does not close.
  static PageRoute route(AppContext& app, std::shared_ptr<CheckInController> flow);
  // On a flow of its own for the resource (the terminal's start page), closed with the page.
  static PageRoute route(AppContext& app, const Resource& resource);

  ServiceSelectionPage(AppContext& app, std::shared_ptr<CheckInController> flow, bool ownsFlow,
                       QWidget* parent = nullptr);
  ~ServiceSelectionPage() override;

  void setLook(const Look& look) override;

  Mode mode() const { return mode_; }
  const std::shared_ptr<CheckInController>& flow() const { return flow_; }
  GroupedItemSelection* selection() const { return selection_; }
  ExtendedButton* continueButton() const { return continue_; }
  BookingPageFrame* frame() const { return frame_; }

protected:
  void resizeEvent(QResizeEvent* event) override;

private:
  void watchFlow();
  // A visitor's selection does not outlive their return to the first page.
  void renewFlow();
  void apply(const CheckInState& state);
  void follow(const CheckInState& state);
  QWidget* tileFor(const Service& service, const CheckInState& state);
  void select(const Service& service);
  void changeQuantity(const Service& service, QuantityInputAction action);
  void continueBooking();
  QList<Service> offeredServices(const CheckInState& state) const;
  bool isTop() const;

  AppContext& app_;
  std::shared_ptr<CheckInController> flow_;
  FlowLead lead_;
  bool ownsFlow_;
  Mode mode_ = Mode::singleChoice;
  Look look_;
  GroupedItemSelection* selection_;
  QWidget* footer_;
  ExtendedButton* continue_;
  BookingPageFrame* frame_ = nullptr;
};
