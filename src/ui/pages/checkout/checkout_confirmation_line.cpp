/*
 * Builds one row of the summary and dresses it for the look of the moment. The constructor settles
 * what the row holds and passes a click of the edit button on as editRequested; it sets no fonts
 * or panel colours. Those come with setLook(), which whoever makes a row has to call once after
 * making it and again on each change of look.
 */
#include "ui/pages/checkout/checkout_confirmation_line.h"

#include "ui/kit/buttons/extended_button.h"
#include "ui/kit/feedback/status_icon.h"
#include "ui/kit/text/label_style.h"
#include "ui/theming/app_color_theme.h"
#include "ui/theming/app_text_theme.h"
#include "ui/theming/color_from_string.h"
#include "ui/theming/icon_glyphs.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

const ScreenClassChoice<int> kCircle{.fallback = 40, .terminal = 80};
const ScreenClassChoice<int> kGap{.fallback = 16, .mobile = 12, .terminal = 32};

} // namespace

CheckoutConfirmationLine::CheckoutConfirmationLine(char32_t glyph, const QString& title,
                                                   const QString& subtitle, bool editable, QWidget* picture,
                                                   QWidget* parent)
    : QWidget(parent), glyph_(glyph),
      icon_(new StatusIcon(glyph, AppColorTheme().textPrimary, AppColorTheme().white)), picture_(picture),
      title_(plainLabel(nullptr, Qt::AlignLeft | Qt::AlignVCenter)),
      subtitle_(plainLabel(nullptr, Qt::AlignLeft | Qt::AlignVCenter)) {
  title_->setText(title);
  subtitle_->setText(subtitle);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->addWidget(picture_ ? picture_ : icon_, 0, Qt::AlignVCenter);
  if (picture_) {
    icon_->hide();
  }
  auto* texts = new QVBoxLayout;
  texts->setSpacing(2);
  texts->addWidget(title_);
  texts->addWidget(subtitle_);
  row->addLayout(texts, 1);
  if (editable) {
    edit_ = new ExtendedButton(ExtendedButtonType::square);
    edit_->setSquareIcon(IconGlyph::penToSquare);
    edit_->setBackgroundColor(QColor(Qt::transparent));
    row->addWidget(edit_, 0, Qt::AlignVCenter);
    connect(edit_, &ExtendedButton::clicked, this, &CheckoutConfirmationLine::editRequested);
  }
}

void CheckoutConfirmationLine::setLook(const Look& look) {
  const AppTextTheme texts;
  const AppColorTheme theme;
  const QColor ink = look.panel.secondaryText.value_or(theme.textPrimary);
  const TextStyle titleStyle = forScreen(texts.semibold20, texts.semibold17, look.screen);
  styleLabel(title_, titleStyle, ink);
  styleLabel(subtitle_, forScreen(texts.regular20, texts.regular17, look.screen), ink);
  const int circle = kCircle.choose(look.screen);
  // The opacity applies to whichever colour is chosen, the panel's own or the theme's surface.
  const QColor fill =
      applyOpacity(look.panel.inputBackground.value_or(theme.surface), look.panel.inputOpacity);
  // The glyph's ink and fill are given to the icon as it is made, so each look builds a new icon
  // instead of recolouring the old one.
  auto* drawn = new StatusIcon(glyph_, ink, fill);
  drawn->setSizes(titleStyle.pixelSize, circle, look.icons);
  if (!picture_) {
    layout()->replaceWidget(icon_, drawn);
  }
  // The old icon goes only after replaceWidget() has found it in the row. Deleted earlier, it
  // would leave the layout, and the new icon would have no place to take.
  delete icon_;
  icon_ = drawn;
  if (picture_) {
    icon_->hide();
    picture_->setFixedSize(circle, circle);
  }
  layout()->setSpacing(kGap.choose(look.screen));
  if (edit_) {
    edit_->setLook(look);
    edit_->setForegroundColor(ink);
  }
}
