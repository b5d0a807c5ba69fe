#pragma once

#include "state/check_in/check_in_controller.h"
#include "state/check_in/checkout_step.h"
#include "ui/kit/themed.h"
#include "ui/theming/screen_class.h"

#include <QString>
#include <QTimer>
#include <QWidget>

#include <memory>

class AppContext;
class BaseAppBar;
class QLabel;
class QScrollArea;
class QVBoxLayout;

// How one page of the checkout chain lays itself out in the frame: the share of the window's width
// its column takes in portrait and in landscape, whether the top bar follows the heading, whether
// the column scrolls, and the heading's colour.
struct ChainPageDesign {
  ScreenClassChoice<double> portraitWidth{.fallback = 0.85, .mobile = 0.9};
  ScreenClassChoice<double> landscapeWidth{.fallback = 0.5, .mobile = 0.6, .terminal = 0.28};
  // The bar shows the title only while the heading is out of view (always on phones, which have no
  // heading); an untracked heading leaves the bar's title to phones.
  bool tracksHeading = true;
  // The column scrolls as a whole under the bar, which draws its border while it is scrolled. A page
  // that keeps its buttons in view instead gets a column that fills the height below the bar, and
  // scrolls a part of its own.
  bool scrollsAsWhole = true;
  // The heading in the panel's secondary text colour, else in the theme's primary text colour.
  bool headingInPanelColour = false;
};

// The frame every page of the checkout chain (host, forms, personalization, document signature,
// confirmation) stands in. A page makes it as its only child with the flow's holder and puts its
// content into column(); the frame does the rest the chain shares:
// - the panel's background behind the top bar (back, home, language, printer warning, a border while
//   the content is scrolled) and one column of the design's width, centred, that begins with the
//   page's title as a heading on every screen class but phone, and scrolls unless the design says
//   otherwise;
// - every second while the page's route is on top, the order's expiry: an order that has expired,
//   has no expiration or is missing returns the visitor to the first page. The check waits while
//   the flow's status is `request`, so that an order being submitted is never left half way. No
//   inactivity timeout runs on a chain page;
// - every failure the flow publishes goes to handleErrorsRoute;
// - handOn(pass) pushes the chain's next page for the flow's form and answers as they are now.
// The confirmation page of the anonymous flow, which has no order, turns the check off with
// setChecksExpiry(false).
class CheckoutChainFrame : public QWidget, public Themed {
  Q_OBJECT
public:
  CheckoutChainFrame(AppContext& app, std::shared_ptr<CheckInController> flow, ChainPageDesign design,
                     QWidget* page);

  // The heading's and the bar's title; texts of the L10n go in again on each change of language.
  void setTitle(const QString& title);
  void setChecksExpiry(bool checks);
  // Pushes the chain's next page; the page's own answer must be stored before.
  void handOn(const CheckoutPass& pass);

  // Where the page puts its content, below the heading.
  QVBoxLayout* column() const { return column_; }
  QWidget* columnWidget() const { return columnWidget_; }
  // None when the column does not scroll as a whole.
  QScrollArea* scrollArea() const { return scroll_; }
  BaseAppBar* appBar() const { return appBar_; }
  QLabel* heading() const { return heading_; }
  const std::shared_ptr<CheckInController>& flow() const { return flow_; }
  AppContext& app() const { return app_; }
  // The look of the moment, for what the page adds later (tiles of a new search).
  const Look& look() const { return look_; }

  void setLook(const Look& look) override;

Q_SIGNALS:
  // The panel's colours or the screen class changed, or the page was resized.
  void lookChanged(const Look& look);

protected:
  void resizeEvent(QResizeEvent* event) override;

private:
  void checkExpiry();
  bool isOnTop() const;
  void fitColumn();

  AppContext& app_;
  std::shared_ptr<CheckInController> flow_;
  ChainPageDesign design_;
  Look look_;
  QTimer expiryCheck_;
  BaseAppBar* appBar_;
  QScrollArea* scroll_ = nullptr;
  QWidget* columnWidget_;
  QLabel* heading_;
  QVBoxLayout* column_;
};
