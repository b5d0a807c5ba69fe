/*
 * Paints a mark and an optional text on a rounded face, in a widget whose size is fixed to its
 * content. Changes of language, look or width mode pass through restyle, which sets the size again
 * and repaints. sizeHint and paintEvent measure with the same helpers, so the content fits the
 * width and stays centred.
 */
#include "ui/chrome/printer_warning_button.h"

#include "ui/kit/localization/retranslation.h"
#include "ui/theming/app_color_theme.h"
#include "ui/theming/app_text_theme.h"
#include "ui/theming/color_from_string.h"
#include "ui/theming/icon_glyphs.h"

#include <QGraphicsDropShadowEffect>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace {
constexpr int kInnerSpace = 16;
constexpr ScreenClassChoice<int> kTextGap{.fallback = 12, .mobile = 8, .terminal = 24};
constexpr ScreenClassChoice<double> kRadius{.fallback = 12, .mobile = 8};
const QColor kWarningOrange(0xFF, 0x74, 0x38);
} // namespace

PrinterWarningButton::PrinterWarningButton(const Look& look, QWidget* parent)
    : QAbstractButton(parent), look_(look) {
  setFocusPolicy(Qt::NoFocus);
  auto* shadow = new QGraphicsDropShadowEffect(this);
  shadow->setColor(AppColorTheme().surface);
  shadow->setBlurRadius(12);
  shadow->setOffset(0, 3);
  setGraphicsEffect(shadow);
  connect(this, &QAbstractButton::pressed, this, qOverload<>(&QWidget::update));
  connect(this, &QAbstractButton::released, this, qOverload<>(&QWidget::update));
  retranslateWith(this, [this](const L10n& l10n) {
    text_ = l10n.noPrinterConnected();
    restyle();
  });
}

void PrinterWarningButton::setLook(const Look& look) {
  if (look == look_) {
    return;
  }
  look_ = look;
  restyle();
}

void PrinterWarningButton::setNarrow(bool narrow) {
  if (narrow == narrow_) {
    return;
  }
  narrow_ = narrow;
  restyle();
}

QFont PrinterWarningButton::textFont() const {
  const AppTextTheme text;
  return forScreen(text.regular20, text.regular17, look_.screen).font();
}

double PrinterWarningButton::iconBox() const {
  // The box is a quarter larger than the icon drawn in it: a font of 20 pixels gives a box of 25.
  return 1.25 * textFont().pixelSize();
}

int PrinterWarningButton::textGap() const {
  return kTextGap.choose(look_.screen);
}

QSize PrinterWarningButton::sizeHint() const {
  const int height = kBarHeight.choose(look_.screen);
  double content = iconBox();
  if (!narrow_) {
    content += textGap() + QFontMetricsF(textFont()).horizontalAdvance(text_);
  }
  // Rounded up so that a fractional text width is not cut off. A box of 25, a gap of 12 and a text
  // of 180.5 make 217.5, so 218 + 32 = 250 pixels.
  const int width = static_cast<int>(std::ceil(content)) + 2 * kInnerSpace;
  // With the mark alone the content can be narrower than the bar is high; the button is then made
  // square.
  return {std::max(width, height), height};
}

void PrinterWarningButton::restyle() {
  // The size is fixed, so it has to be set anew whenever the text, the font or the narrow mode
  // changes.
  setFixedSize(sizeHint());
  update();
}

void PrinterWarningButton::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const AppColorTheme theme;
  const QColor base = look_.panel.inputBackground.value_or(theme.white);
  const double radius = kRadius.choose(look_.screen);
  QPainterPath shape;
  shape.addRoundedRect(QRectF(rect()), radius, radius);
  // While pressed, the face takes an opacity of 0.8 in place of the panel's own.
  painter.fillPath(shape, applyOpacity(base, isDown() ? 0.8 : look_.panel.inputOpacity));

  const QFont font = textFont();
  const double box = iconBox();
  // The gap belongs to the text and goes with it, which leaves the mark centred alone when narrow.
  const double textWidth = narrow_ ? 0 : textGap() + QFontMetricsF(font).horizontalAdvance(text_);
  const double left = (width() - box - textWidth) / 2;
  look_.icons->paint(painter, QRectF(left, (height() - box) / 2, box, box), IconGlyph::circleExclamation,
                     font.pixelSize(), kWarningOrange, IconFont::Style::solid);
  if (narrow_) {
    return;
  }
  painter.setFont(font);
  painter.setPen(look_.panel.secondaryText.value_or(QColor(Qt::black)));
  painter.drawText(QRectF(left + box + textGap(), 0, textWidth, height()),
                   Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine, text_);
}
