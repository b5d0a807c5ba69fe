#pragma once

#include "state/check_in/check_in_controller.h"
#include "ui/app/page_route.h"

#include <QList>
#include <QWidget>

#include <memory>

class AppContext;
class CheckoutChainFrame;
class CheckoutConfirmationLine;
class ExtendedButton;
class QLabel;
class QScrollArea;
class QVBoxLayout;
class RoundedCard;
struct Look;

// The last page of a booking made here: a summary of what the visitor chose and entered, each row
// with a way back to the page where it was chosen, Cancel (after a question) and Confirm, which books
// and opens the success page. In the anonymous flow there is no order: Confirm books at once, and
// no order expiry applies. The summary scrolls inside its card, so that Cancel and Confirm below it
// stay in view at every height of the window.
class CheckoutConfirmationPage : public QWidget {
  Q_OBJECT
public:
  static QString routeName() { return QStringLiteral("CheckoutConfirmationPage"); }
  static PageRoute route(AppContext& app, std::shared_ptr<CheckInController> flow);

  CheckoutConfirmationPage(AppContext& app, std::shared_ptr<CheckInController> flow,
                           QWidget* parent = nullptr);

  CheckoutChainFrame* frame() const { return frame_; }
  const QList<CheckoutConfirmationLine*>& lines() const { return lines_; }
  ExtendedButton* cancelButton() const { return cancel_; }
  ExtendedButton* confirmButton() const { return confirm_; }
  QScrollArea* summaryScrollArea() const { return summaryScroll_; }

private:
  // Where an edit button leads back to.
  enum class Edit { none, resource, services, host, forms };
  struct Line {
    char32_t glyph = 0;
    QString title;
    QString subtitle;
    Edit edit = Edit::none;
    bool operator==(const Line&) const = default;
  };

  static QString editedRoute(Edit edit);
  QList<Line> summary() const;
  Edit editIfInStack(Edit edit) const;
  void rebuildLines();
  void applyLook(const Look& look);
  void edit(Edit target);
  QCoro::Task<> confirm();
  QCoro::Task<> askToLeave();
  void goToStart();

  AppContext& app_;
  std::shared_ptr<CheckInController> flow_;
  QList<Line> shown_;

  CheckoutChainFrame* frame_;
  RoundedCard* card_;
  QWidget* summary_;
  QScrollArea* summaryScroll_ = nullptr;
  QLabel* summaryHeading_;
  QVBoxLayout* rows_;
  QList<CheckoutConfirmationLine*> lines_;
  QWidget* buttons_;
  ExtendedButton* cancel_;
  ExtendedButton* confirm_;
};
