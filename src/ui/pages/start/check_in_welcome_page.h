#pragma once

#include "ui/app/page_route.h"

#include <QWidget>

class AppContext;
class EntryChoice;
class EntryPageFrame;
class QLabel;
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
  // The heading and grid of the languages, hidden with fewer than two.
  QWidget* languages() const { return languages_; }
  StartLanguageGrid* languageGrid() const { return grid_; }
  SingleResourceBooking* booking() const { return booking_; }

private:
  void goWithAppointment();
  void goWithoutAppointment();
  void showLanguages(qsizetype count);

  AppContext& app_;
  EntryChoice* choice_;
  QWidget* languages_;
  QLabel* languageHeading_;
  StartLanguageGrid* grid_;
  EntryPageFrame* frame_;
  SingleResourceBooking* booking_;
};
