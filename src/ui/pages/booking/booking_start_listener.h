#pragma once

#include "core/domain/resource/resource.h"
#include "state/check_in/check_in_controller.h"
#include "ui/pages/booking/flow_lead.h"

#include <QObject>
#include <QPointer>

#include <memory>

class AppContext;
class QWidget;

// Lets a page or a tile start an on-the-spot booking for one resource without being a page of the
// booking flow. It owns the flow's holder for that resource, made at once and closed with the
// listener, and turns what the holder publishes into navigation, but only while the route of its
// owner is on top: a failure goes to the error routine; a success leads to the success page with
// the booking (every route but the first removed), into the checkout chain with the cart's form, or
// to the time or service selection. The pages it pushes get the same holder. It leads on only from
// the start it made itself, once (FlowLead): what the pages it pushed do with the holder is theirs to
// lead on, also when the visitor has come back to this listener's page.
//
// A flow the visitor abandoned by a return to the first route (home, a timeout, a countdown) ends
// there: a listener on the first route then closes its holder and takes a fresh one, so a late
// answer pushes nothing for the next visitor.
//
// Use: make it only where the booking may start (a page with a single bookable resource, each
// resource tile), as a child of the page or tile whose route decides "on top":
//   listener_ = new BookingStartListener(app, this, resource);
//   connect(listener_, &BookingStartListener::loadingChanged, this, &Page::showLoading);
//   ... on a tap: listener_->startBooking(options);
// A page that rebuilds its tiles keeps one listener per resource id and reuses it, so a tile's
// loading state (loading()) survives the rebuild; a listener whose resource went is deleted.
class BookingStartListener : public QObject {
  Q_OBJECT
public:
  BookingStartListener(AppContext& app, QWidget* owner, Resource resource);
  ~BookingStartListener() override;

  const Resource& resource() const { return resource_; }
  // The flow's holder now; another after a return to the first route.
  const std::shared_ptr<CheckInController>& flow() const { return flow_; }
  // The holder is working on a booking start (its status is `request`).
  bool loading() const { return loading_; }

  // The holder ignores a start while another of its operations runs, so a double tap starts once;
  // so does the listener.
  void startBooking(StartBookingOptions options = {});

Q_SIGNALS:
  // Every state the holder publishes, the fresh holder's included.
  void stateChanged(const CheckInState& state);
  void loadingChanged(bool loading);

private:
  void watch();
  void follow(const CheckInState& state);
  void leadOn(const CheckInState& state);
  void renewAfterReturn();
  void setLoading(bool loading);
  bool ownerIsTop() const;

  AppContext& app_;
  QPointer<QWidget> owner_;
  Resource resource_;
  std::shared_ptr<CheckInController> flow_;
  FlowLead lead_;
  bool loading_ = false;
};
