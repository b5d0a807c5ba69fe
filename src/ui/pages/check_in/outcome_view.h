#pragma once

#include "core/domain/booking/booking_order.h"
#include "ui/kit/themed.h"

#include <QColor>
#include <QList>
#include <QWidget>

#include <optional>

class AppContext;
class ExtendedButton;
class LoadingIndicator;
class QLabel;
class QStackedLayout;
class TicketDetails;

// The centred column a check-in ends on: an icon, the title, the queue ticket, the second line and a
// row of buttons; or, while a ticket prints, a spinner over the printing title. Texts are plain text.
class OutcomeView : public QWidget, public Themed {
  Q_OBJECT
public:
  // ticket: the booking whose queue ticket is shown; none shows no ticket.
  OutcomeView(AppContext& app, const std::optional<BookingOrder>& ticket, const Look& look = {},
              QWidget* parent = nullptr);

  // color: none draws the icon in the panel's accent colour.
  void setIcon(char32_t glyph, std::optional<QColor> color);
  void setTitle(const QString& title);
  void setSubtitle(const QString& subtitle);
  // Buttons in the order given, centred in one row; with more than one each keeps less padding.
  void addButton(ExtendedButton* button);
  // A title puts the printing view up, with the spinner unless withIndicator is false; none takes it
  // down again.
  void setPrinting(const std::optional<QString>& title, bool withIndicator = true);

  void setLook(const Look& look) override;

  QString title() const;
  QString subtitle() const;
  bool isPrintingShown() const;
  QString printingTitle() const;
  bool isTicketShown() const;

private:
  QWidget* buildShown(const std::optional<BookingOrder>& ticket);
  QWidget* buildPrinting();

  AppContext& app_;
  Look look_;
  QWidget* column_ = nullptr;
  QStackedLayout* stack_ = nullptr;
  QWidget* shown_ = nullptr;
  QWidget* printing_ = nullptr;
  QWidget* icon_ = nullptr;
  QLabel* title_ = nullptr;
  TicketDetails* ticket_ = nullptr;
  QLabel* subtitle_ = nullptr;
  QList<QWidget*> gaps_;
  QList<ExtendedButton*> buttons_;
  QWidget* buttonRow_ = nullptr;
  LoadingIndicator* spinner_ = nullptr;
  QLabel* printingTitle_ = nullptr;
  QWidget* printingGap_ = nullptr;
};
