#pragma once

#include "ui/app/page_route.h"

#include <QWidget>

class AppContext;
class EntryChoice;
class EntryPageFrame;
class SingleResourceBooking;
class StartLanguageGrid;

// The entry of a terminal that checks visitors in and books for those without a booking: with an
// appointment the visitor goes on to the check-in page, without one the booking of the panel's only
// bookable resource starts here, or the visitor chooses a resource. Large tiles offer the panel's
// languages.
class CheckInWelcomePage : public QWidget {
  Q_OBJECT
public:
  static QString routeName() { return QStringLiteral("CheckInWelcomePage"); }
  static PageRoute route(AppContext& app);

  explicit CheckInWelcomePage(AppContext& app, QWidget* parent = nullptr);

  EntryPageFrame* frame() const { return frame_; }
  EntryChoice* choice() const { return choice_; }
  // Hidden with fewer than two languages.
  StartLanguageGrid* languages() const { return languages_; }
  SingleResourceBooking* booking() const { return booking_; }

private:
  void goWithAppointment();
  void goWithoutAppointment();

  AppContext& app_;
  EntryChoice* choice_;
  StartLanguageGrid* languages_;
  EntryPageFrame* frame_;
  SingleResourceBooking* booking_;
};
