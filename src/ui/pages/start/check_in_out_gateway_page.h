#pragma once

#include "ui/app/page_route.h"

#include <QWidget>

class AppContext;
class EntryChoice;
class EntryPageFrame;
class QStackedWidget;
class SingleResourceBooking;
class StartLoadingView;

// Asks the visitor whether to check in or out. Check-out opens the check-in page in its check-out
// mode; check-in opens the entry page the panel would have without this question, or, on a panel
// that books but does not check in and has its one resource bookable, starts that booking here.
class CheckInOutGatewayPage : public QWidget {
  Q_OBJECT
public:
  static QString routeName() { return QStringLiteral("CheckInOutGatewayPage"); }
  static PageRoute route(AppContext& app);

  explicit CheckInOutGatewayPage(AppContext& app, QWidget* parent = nullptr);

  EntryPageFrame* frame() const { return frame_; }
  EntryChoice* choice() const { return choice_; }
  StartLoadingView* loadingView() const { return loadingView_; }
  // The loading view stands in place of the choice.
  bool showsLoading() const;
  SingleResourceBooking* booking() const { return booking_; }

private:
  void goCheckIn();
  void goCheckOut();

  AppContext& app_;
  EntryChoice* choice_;
  StartLoadingView* loadingView_;
  QStackedWidget* content_;
  EntryPageFrame* frame_;
  SingleResourceBooking* booking_;
};
