#pragma once

#include "core/domain/booking/booking_order.h"
#include "ui/kit/themed.h"

#include <QWidget>

class DividerLine;
class QLabel;
class QrCodeView;

// A booking's queue ticket after a check-in: a QR code of the booking's status page on the left, the
// ticket number on the right. A booking without a queue ticket takes no space. The page follows the
// session's region with setWebAuthority and its panel with the look.
class TicketDetails : public QWidget, public Themed {
  Q_OBJECT
public:
  TicketDetails(BookingOrder booking, const Look& look = {}, QWidget* parent = nullptr);

  // The installation's web authority of the session's region; "" when it names none.
  void setWebAuthority(const QString& authority);
  void setLook(const Look& look) override;

  // What the code says: the status page's address, or "" when the installation names no authority
  // for the region.
  QString address() const;

private:
  BookingOrder booking_;
  QString authority_;
  QrCodeView* code_ = nullptr;
  QLabel* trackLabel_ = nullptr;
  QLabel* numberLabel_ = nullptr;
  QLabel* ticketLabel_ = nullptr;
  DividerLine* divider_ = nullptr;
  QWidget* leftGap_ = nullptr;
};
