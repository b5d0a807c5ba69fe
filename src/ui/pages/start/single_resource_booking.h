#pragma once

#include "state/root_page.h"
#include "ui/pages/booking/booking_start_listener.h"

#include <QObject>
#include <QPointer>
#include <QString>

class AppContext;
class QWidget;

// Where a start page books its panel's only bookable resource on the spot: it keeps a booking-start
// listener for that resource while the panel and the loaded resources offer it, the same one while
// the resource stays, and none otherwise. Owned by the page.
class SingleResourceBooking : public QObject {
  Q_OBJECT
public:
  // Which panels book their only resource from the page.
  enum class When {
    // Exactly one bookable resource.
    oneBookable,
    // Besides, the panel neither checks in nor out.
    onlyBooking,
  };

  SingleResourceBooking(AppContext& app, QWidget* page, When when);

  // None while the page has no resource to book.
  BookingStartListener* listener() const { return listener_; }
  // The listener's holder is starting a booking.
  bool loading() const;

  // Leads the visitor into the page the panel starts with under `options`, pushed over the page
  // (named `ownName`); where that is the page itself, its booking starts instead.
  void enter(RootPageOptions options, const QString& ownName);

Q_SIGNALS:
  void loadingChanged(bool loading);

private:
  void follow();

  AppContext& app_;
  QWidget* page_;
  When when_;
  QPointer<BookingStartListener> listener_;
};
