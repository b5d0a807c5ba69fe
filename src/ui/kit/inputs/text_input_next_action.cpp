/*
 * Paints a round arrow button that gives way to a spinner while loading. Both setters update the
 * spinner child and request a repaint, and painting and hit testing read the same loading flag.
 */
#include "ui/kit/inputs/text_input_next_action.h"

#include "ui/kit/feedback/loading_indicator.h"
#include "ui/theming/app_color_theme.h"
#include "ui/theming/icon_glyphs.h"

#include <QPainter>

namespace {
constexpr ScreenClassChoice<int> kSide{.fallback = 46, .mobile = 22, .terminal = 92};
constexpr ScreenClassChoice<int> kContent{.fallback = 28, .mobile = 16, .terminal = 56};
} // namespace

TextInputNextAction::TextInputNextAction(const Look& look, QWidget* parent)
    : QAbstractButton(parent), spinner_(new LoadingIndicator(look, this)) {
  setFocusPolicy(Qt::NoFocus);
  setCursor(Qt::PointingHandCursor);
  spinner_->hide();
  setLook(look);
}

void TextInputNextAction::setLook(const Look& look) {
  look_ = look;
  const int side = kSide.choose(look.screen);
  setFixedSize(side, side);
  spinner_->setLook(look);
  spinner_->fitInto(kContent.choose(look.screen));
  // Has to follow fitInto, as it centres the spinner by its resulting size: 28 in a side of 46
  // starts at 9.
  spinner_->move((side - spinner_->width()) / 2, (side - spinner_->height()) / 2);
  update();
}

void TextInputNextAction::setLoading(bool loading) {
  loading_ = loading;
  spinner_->setVisible(loading);
  update();
}

QColor TextInputNextAction::fillColor() const {
  return look_.panel.accent.value_or(AppColorTheme().accent);
}

// Qt asks this on press and on release, so a click is also dropped when loading begins between the
// two. A click() called from code does not pass through here.
bool TextInputNextAction::hitButton(const QPoint& pos) const {
  return !loading_ && QAbstractButton::hitButton(pos);
}

void TextInputNextAction::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(fillColor());
  painter.drawEllipse(QRectF(rect()));
  if (!loading_) {
    const double content = kContent.choose(look_.screen);
    const QRectF box((width() - content) / 2, (height() - content) / 2, content, content);
    look_.icons->paint(painter, box, IconGlyph::arrowRight, content, contrastOn(fillColor()));
  }
}
