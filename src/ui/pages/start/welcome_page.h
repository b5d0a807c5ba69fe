#pragma once

#include "ui/app/page_route.h"
#include "ui/kit/themed.h"

#include <QWidget>

#include <optional>

class AppContext;
class BaseAppBar;
class MainPageWelcomeTitle;
class QLabel;
class QStackedWidget;
class SingleResourceBooking;
class StartLoadingView;

// The start screen of a panel that asks for one: the panel's greeting over its start background, and
// a tap anywhere leads into the panel's entry page, or, on a panel that only books and has one
// bookable resource, starts that booking here. It looks again which start page applies whenever the
// session or the resources change, and gives way to another one, while it is on top.
class WelcomePage : public QWidget, public Themed {
  Q_OBJECT
public:
  static QString routeName() { return QStringLiteral("WelcomePage"); }
  static PageRoute route(AppContext& app);

  explicit WelcomePage(AppContext& app, QWidget* parent = nullptr);

  void setLook(const Look& look) override;

  BaseAppBar* appBar() const { return appBar_; }
  MainPageWelcomeTitle* title() const { return title_; }
  StartLoadingView* loadingView() const { return loadingView_; }
  // The loading view stands in place of the title.
  bool showsLoading() const;
  QLabel* organization() const { return organization_; }
  QLabel* poweredBy() const { return poweredBy_; }
  SingleResourceBooking* booking() const { return booking_; }

protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

private:
  void tap();
  void recheckStartPage();
  void showPanel(const std::optional<DisplayPanel>& panel);
  void styleFooter();
  void fitTitle();

  AppContext& app_;
  Look look_;
  std::optional<QColor> textColor_;
  bool pressed_ = false;
  BaseAppBar* appBar_;
  MainPageWelcomeTitle* title_;
  StartLoadingView* loadingView_;
  QStackedWidget* titleArea_;
  QWidget* column_;
  QWidget* footer_;
  QLabel* organization_;
  QLabel* poweredBy_;
  SingleResourceBooking* booking_;
};
