/*
 * Builds two equal halves around a divider, a caption over a QR code and a caption over the ticket
 * number, but only for a booking with a queue ticket. Without one the constructor returns early
 * and the child pointers stay null, so setWebAuthority and setLook test code_ before touching any
 * of them. The code's content comes from address(), which joins the stored authority with the
 * booking's number.
 */
#include "ui/kit/text/ticket_details.h"

#include "ui/kit/layout/divider_line.h"
#include "ui/kit/localization/retranslation.h"
#include "ui/kit/media/qr_code_view.h"
#include "ui/kit/text/label_style.h"
#include "ui/theming/app_color_theme.h"
#include "ui/theming/app_text_theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QUrl>
#include <QVBoxLayout>

namespace {

constexpr ScreenClassChoice<int> kHeight{.fallback = 220, .mobile = 160, .terminal = 440};
constexpr ScreenClassChoice<int> kCodeGap{.fallback = 16, .mobile = 12, .terminal = 32};
constexpr ScreenClassChoice<double> kDividerThickness{.fallback = 1, .mobile = 0.4, .terminal = 2};

QLabel* centredLabel(QWidget* parent) {
  auto* label = new QLabel(parent);
  label->setTextFormat(Qt::PlainText);
  label->setAlignment(Qt::AlignCenter);
  // The halves stay equal whatever the texts' widths.
  label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  return label;
}

} // namespace

TicketDetails::TicketDetails(BookingOrder booking, const Look& look, QWidget* parent)
    : QWidget(parent), booking_(std::move(booking)) {
  if (!booking_.queueTicket) {
    setFixedSize(0, 0);
    return;
  }
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);

  auto* left = new QVBoxLayout;
  left->setSpacing(0);
  trackLabel_ = centredLabel(this);
  leftGap_ = new QWidget(this);
  code_ = new QrCodeView(this);
  left->addWidget(trackLabel_);
  left->addWidget(leftGap_);
  // The code alone has a stretch here, so it takes the height that the caption and the gap leave.
  left->addWidget(code_, 1);

  auto* right = new QVBoxLayout;
  right->setSpacing(0);
  ticketLabel_ = centredLabel(this);
  numberLabel_ = centredLabel(this);
  numberLabel_->setText(booking_.queueTicket->number);
  right->addWidget(ticketLabel_);
  // Equal stretches above and below centre the number in the space under its caption.
  right->addStretch(1);
  right->addWidget(numberLabel_);
  right->addStretch(1);

  divider_ = new DividerLine(Qt::Vertical, this);
  row->addLayout(left, 1);
  row->addWidget(divider_);
  row->addLayout(right, 1);

  retranslateWith(this, [this](const L10n& l10n) {
    trackLabel_->setText(l10n.trackStatus());
    ticketLabel_->setText(l10n.yourTickerNumber());
  });
  // Comes last because it styles the labels, gap and divider made above. Called from the
  // constructor, it runs this class's own setLook, not an override in a subclass.
  setLook(look);
}

void TicketDetails::setWebAuthority(const QString& authority) {
  // Stored even without a code to fill, so address() answers the same way for a booking without a
  // ticket.
  authority_ = authority;
  if (code_) {
    code_->setText(address());
  }
}

QString TicketDetails::address() const {
  if (authority_.isEmpty()) {
    return {};
  }
  QUrl url;
  url.setScheme(QStringLiteral("https"));
  url.setAuthority(authority_);
  // DecodedMode takes the number literally, so a percent sign in it is data and not the start of
  // an escape. The number "A 7" ends up as "/b/booking/A%207" in the encoded result.
  url.setPath(QStringLiteral("/b/booking/") + booking_.number, QUrl::DecodedMode);
  // An authority that QUrl cannot parse makes the URL invalid and gives "", the same as having no
  // authority.
  return url.isValid() ? url.toString(QUrl::FullyEncoded) : QString();
}

void TicketDetails::setLook(const Look& look) {
  if (!code_) {
    return;
  }
  const AppColorTheme colors;
  const AppTextTheme text;
  const TextStyle label = forScreen(text.semibold17, text.semibold14, look.screen);
  const TextStyle number = forScreen(text.semibold100, text.semibold100, look.screen);
  styleLabel(trackLabel_, label, look.panel.secondaryText.value_or(colors.textSecondary));
  styleLabel(ticketLabel_, label, look.panel.secondaryText.value_or(colors.textSecondary));
  // The panel's secondary text colour, when set, applies to the number too; only the fallback
  // differs from that of the captions.
  styleLabel(numberLabel_, number, look.panel.secondaryText.value_or(colors.textPrimary));
  leftGap_->setFixedHeight(kCodeGap.choose(look.screen));
  divider_->setThickness(kDividerThickness.choose(look.screen));
  // Fixes the height of the whole widget, so a new screen class also resizes the code, which fills
  // what is left of its half.
  setFixedHeight(kHeight.choose(look.screen));
}
