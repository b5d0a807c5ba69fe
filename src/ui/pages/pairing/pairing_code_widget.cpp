/*
 * Shows one pairing code in two forms and keeps both in step with the session. A state binding
 * reduces the session to code and region, from which the label text and the QR text are made.
 * Geometry is set by hand in place(), which runs after a resize, a new look or a change of
 * stacking, because each of these moves the squares. Code and button share a column inside the
 * second square.
 */
#include "ui/pages/pairing/pairing_code_widget.h"

#include "state/session/session_controller.h"
#include "ui/app/app_context.h"
#include "ui/app/state_binding.h"
#include "ui/kit/buttons/extended_button.h"
#include "ui/kit/layout/divider_line.h"
#include "ui/kit/localization/retranslation.h"
#include "ui/kit/media/qr_code_view.h"
#include "ui/kit/text/label_style.h"
#include "ui/theming/app_color_theme.h"
#include "ui/theming/app_text_theme.h"
#include "ui/utilities/string_utils.h"

#include <QLabel>
#include <QUrl>
#include <QVBoxLayout>

#include <utility>

namespace {

constexpr ScreenClassChoice<int> kSpace{16, {}, {}, {}, 76};
constexpr ScreenClassChoice<double> kLineThickness{1, 0.4, {}, {}, 2};
// Each half fills this share of its square.
constexpr double kFill = 0.9;

// Centres a smaller square in the given one, reading just its width. For a 200 pixel square at the
// origin the side is 180, and since QRect::center() gives (99, 99), the result starts at (9, 9).
QRect filledSquare(const QRect& square) {
  const int side = static_cast<int>(square.width() * kFill);
  return QRect(square.center().x() - side / 2, square.center().y() - side / 2, side, side);
}

} // namespace

// An unknown region is turned into an empty text here, so the exception does not reach the state
// binding. Percent-encoding yields plain ASCII, which is why the Latin-1 conversion loses nothing:
// "A&B" becomes "A%26B".
QString pairingQrText(const EnvironmentUtils& environment, const DataHostRegionWrapper& region,
                      const std::optional<QString>& code) {
  QString authority;
  try {
    authority = environment.webAuthorityForRegion(region);
  } catch (const EnvironmentError&) {
    return {};
  }
  // A code with characters a query cannot hold still names itself, and nothing more.
  return QStringLiteral("app.") + authority + QStringLiteral("/displays/panels?code=") +
         QString::fromLatin1(QUrl::toPercentEncoding(code.value_or(QString())));
}

// The label and the button take codeHalf_ as their parent in the initializer list, so codeHalf_
// must stay declared before them in the class.
PairingCodeWidget::PairingCodeWidget(AppContext& app, const Look& look, QWidget* parent)
    : QWidget(parent), qr_(new QrCodeView(this)), codeHalf_(new QWidget(this)), code_(plainLabel(codeHalf_)),
      regenerate_(new ExtendedButton(ExtendedButtonType::secondary, look, codeHalf_)),
      divider_(new DividerLine(Qt::Vertical, this)) {
  code_->setWordWrap(false);
  regenerate_->setButtonSize(ExtendedButtonSize::medium);
  regenerate_->setExpand(true);
  auto* column = new QVBoxLayout(codeHalf_);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addStretch(2);
  column->addWidget(code_);
  column->addStretch(1);
  column->addWidget(regenerate_);
  column->addStretch(2);

  // Captured by value below, so the button's operation holds its own share of the controller.
  const std::shared_ptr<SessionController> session = app.session();
  // One reset per press: the button ignores presses until the new panel is in or the reset failed.
  regenerate_->setOperation([session]() -> QCoro::Task<> { co_await session->reset(); });
  retranslateWith(regenerate_, [this](const L10n& l10n) { regenerate_->setLabel(l10n.regenerate()); });

  // The binding keeps this reference, so the environment has to outlive the widget.
  const EnvironmentUtils& environment = app.environment();
  bindState(
      this, *session,
      [](const SessionState& state) {
        return std::make_pair(state.displayPanel ? state.displayPanel->pairingCode : std::nullopt,
                              state.dataHostRegion);
      },
      [this, &environment](const std::pair<std::optional<QString>, DataHostRegionWrapper>& shown) {
        code_->setText(shown.first ? splitMiddle(*shown.first) : QString());
        qr_->setText(pairingQrText(environment, shown.second, shown.first));
      });
  setLook(look);
}

// Must follow the same arithmetic as place(), or the squares will not fit the height the page
// reserves. With a space of 16, a width of 816 gives 400 side by side, and a width of 400 gives
// 816 stacked.
int PairingCodeWidget::heightFor(int width, bool stacked, const Look& look) {
  const int space = kSpace.choose(look.screen);
  return stacked ? 2 * width + space : (width - space) / 2;
}

void PairingCodeWidget::setStacked(bool stacked) {
  if (stacked == stacked_) {
    return;
  }
  stacked_ = stacked;
  // The divider is turned before place(), which reads its width or height as the line's thickness.
  divider_->setOrientation(stacked ? Qt::Horizontal : Qt::Vertical);
  place();
}

void PairingCodeWidget::setLook(const Look& look) {
  look_ = look;
  const AppColorTheme colors;
  const AppTextTheme text;
  styleLabel(
      code_,
      ScreenClassChoice<TextStyle>{text.semibold44, text.semibold24, {}, {}, scale(text.semibold44)}.choose(
          look.screen),
      colors.textPrimary);
  // The thickness also has to be set before place(), which centres the line by it.
  divider_->setThickness(kLineThickness.choose(look.screen));
  place();
}

QString PairingCodeWidget::codeText() const {
  return code_->text();
}

QString PairingCodeWidget::qrText() const {
  return qr_->text();
}

void PairingCodeWidget::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  place();
}

void PairingCodeWidget::place() {
  const int space = kSpace.choose(look_.screen);
  const int side = stacked_ ? width() : (width() - space) / 2;
  const QRect first(0, 0, side, side);
  const QRect second = stacked_ ? QRect(0, side + space, side, side) : QRect(side + space, 0, side, side);
  qr_->setGeometry(filledSquare(first));
  codeHalf_->setGeometry(filledSquare(second));
  // The line sits in the middle of the space between the squares.
  if (stacked_) {
    divider_->setGeometry(0, side + (space - divider_->height()) / 2, width(), divider_->height());
  } else {
    divider_->setGeometry(side + (space - divider_->width()) / 2, 0, divider_->width(), side);
  }
}
