#pragma once

#include "state/check_in/check_in_controller.h"
#include "ui/app/page_route.h"
#include "ui/kit/themed.h"
#include "ui/pages/booking/flow_lead.h"

#include <QList>
#include <QWidget>

#include <chrono>
#include <memory>
#include <optional>

class AppContext;
class BookingPageFrame;
class FixedHeightGridLayout;
class HeadingVisibility;
class LoadingIndicator;
class QLabel;
class SelectionScrollArea;
class SelectionTile;

// How long the booking lasts: one tile per duration the flow's holder offers from the start time it
// has taken, the spinner until it offers them. A tap prepares an anonymous booking for its
// confirmation, or puts the booking into the cart; the page then leads on by what the holder
// publishes for that tap, and goes back when the flow returns to the choice of service, with its
// errors shown.
class TimeSelectionPage : public QWidget, public Themed {
  Q_OBJECT
public:
  static QString routeName() { return QStringLiteral("TimeSelectionPage"); }
  // On the flow's holder, which the route does not close.
  static PageRoute route(AppContext& app, std::shared_ptr<CheckInController> flow);

  TimeSelectionPage(AppContext& app, std::shared_ptr<CheckInController> flow, QWidget* parent = nullptr);

  void setLook(const Look& look) override;

  QList<SelectionTile*> tiles() const { return tiles_; }
  bool showsSpinner() const;
  FixedHeightGridLayout* grid() const { return grid_; }
  BookingPageFrame* frame() const { return frame_; }

private:
  void apply(const CheckInState& state);
  void follow(const CheckInState& state);
  void choose(std::chrono::seconds duration);
  void buildTiles(const QList<std::chrono::seconds>& durations);
  void retitle();
  void restyle();
  bool isTop() const;

  AppContext& app_;
  std::shared_ptr<CheckInController> flow_;
  FlowLead lead_;
  std::optional<QList<std::chrono::seconds>> durations_;
  QList<SelectionTile*> tiles_;
  Look look_;
  SelectionScrollArea* scroll_;
  QWidget* column_;
  QLabel* heading_;
  HeadingVisibility* headingVisibility_;
  LoadingIndicator* spinner_;
  QWidget* gridBox_;
  FixedHeightGridLayout* grid_;
  BookingPageFrame* frame_ = nullptr;
};
