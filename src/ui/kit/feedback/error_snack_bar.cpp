/*
 * Builds a notification card from one or two wrapping labels and paints the rounded background
 * behind them. The constructor settles texts, colours and margins for good, and paintEvent depends
 * on those margins to place the bar. The card neither positions nor removes itself; that is left
 * to its owner.
 */
#include "ui/kit/feedback/error_snack_bar.h"

#include "ui/theming/app_color_theme.h"
#include "ui/theming/app_text_theme.h"

#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace {

constexpr int kRadius = 12;
constexpr int kBarWidth = 2;

QLabel* plainLabel(const QString& text, TextStyle style, std::optional<ScreenClass> screen,
                   const QColor& color, Qt::Alignment alignment, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  // Shows markup in a text literally; by default QLabel would detect rich text and render it.
  label->setTextFormat(Qt::PlainText);
  label->setWordWrap(true);
  label->setAlignment(alignment);
  label->setFont(forScreen(style, style, screen).font());
  QPalette colors = label->palette();
  // WindowText is the palette role QLabel draws its text with.
  colors.setColor(QPalette::WindowText, color);
  label->setPalette(colors);
  return label;
}

} // namespace

ErrorSnackBar::ErrorSnackBar(const QString& title, const std::optional<QString>& line, bool framed,
                             std::optional<ScreenClass> screen, QWidget* parent)
    : QWidget(parent), framed_(framed) {
  const AppColorTheme colors;
  const AppTextTheme text;
  const Qt::Alignment alignment = (framed ? Qt::AlignLeft : Qt::AlignHCenter) | Qt::AlignVCenter;
  auto* row = new QHBoxLayout(this);
  // The red bar is painted in the left margin: its width and the gap after it.
  row->setContentsMargins(16 + (framed ? kBarWidth + 12 : 0), 12, 16, 12);
  auto* column = new QVBoxLayout;
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  title_ =
      plainLabel(title, text.regular17, screen, framed ? colors.textPrimary : colors.white, alignment, this);
  column->addWidget(title_);
  // An absent or empty line creates no label, so line() returns null and the card is one text
  // high.
  if (line && !line->isEmpty()) {
    line_ = plainLabel(*line, text.regular15, screen, colors.textSecondary, alignment, this);
    column->addWidget(line_);
  }
  row->addLayout(column);
  auto* shadow = new QGraphicsDropShadowEffect(this);
  shadow->setColor(QColor(0, 0, 0, 0x1F));
  shadow->setBlurRadius(10);
  shadow->setOffset(0, 3);
  setGraphicsEffect(shadow);
}

void ErrorSnackBar::paintEvent(QPaintEvent*) {
  const AppColorTheme colors;
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  QPainterPath card;
  card.addRoundedRect(QRectF(rect()), kRadius, kRadius);
  painter.fillPath(card, framed_ ? colors.white : colors.textPrimary);
  if (framed_) {
    // The bar stands between the inner space and the texts, as tall as they are.
    painter.fillRect(QRectF(16, 12, kBarWidth, height() - 24), colors.error);
  }
}
