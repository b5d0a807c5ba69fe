/*
 * Collects a code of four characters and paints it as a row of cells with bullets. Key presses and
 * input-method commits meet in type, which filters and appends characters, starts the growth of
 * the newest bullet and emits completed when the code fills up. Painting derives the cells from
 * code_, error_, the focus and the look, so the methods that change these ask for a repaint. Cells
 * are laid out at their natural size, and the painter is scaled to fit the widget.
 */
#include "ui/kit/inputs/pin_code_input.h"

#include "ui/theming/app_color_theme.h"
#include "ui/theming/app_text_theme.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace {

const ScreenClassChoice<int> kCellSide{.fallback = 92, .mobile = 64, .terminal = 184};
const ScreenClassChoice<int> kCellMargin{.fallback = 16, .terminal = 32};
const ScreenClassChoice<int> kCornerRadius{.fallback = 24, .mobile = 12};
const AppTextTheme kText;

} // namespace

PinCodeInput::PinCodeInput(const Look& look, QWidget* parent) : QWidget(parent) {
  setFocusPolicy(Qt::StrongFocus);
  setAttribute(Qt::WA_InputMethodEnabled);
  // Digits on the on-screen keyboard, but nothing a hardware keyboard types is refused.
  setInputMethodHints(Qt::ImhPreferNumbers | Qt::ImhNoPredictiveText | Qt::ImhSensitiveData);
  setCursor(Qt::PointingHandCursor);
  growth_.setDuration(180);
  growth_.setEasingCurve(QEasingCurve::InQuad);
  growth_.setStartValue(0.0);
  growth_.setEndValue(1.0);
  // Each animation step only asks for a repaint; paintEvent reads the current value itself.
  connect(&growth_, &QVariantAnimation::valueChanged, this, [this] { update(); });
  setLook(look);
}

void PinCodeInput::animateCell(int cell) {
  animatedCell_ = cell;
  // Starting a running animation does nothing, so it is stopped first to begin again at 0 during
  // fast typing. One animation serves all cells: the bullet before it jumps to full size.
  growth_.stop();
  growth_.start();
}

void PinCodeInput::setLook(const Look& look) {
  look_ = look;
  updateGeometry();
  update();
}

void PinCodeInput::clear() {
  code_.clear();
  update();
}

void PinCodeInput::setError(bool error) {
  error_ = error;
  update();
}

void PinCodeInput::setBorderWidth(int width) {
  borderWidth_ = width;
  update();
}

int PinCodeInput::cellSide() const {
  return kCellSide.choose(look_.screen);
}

int PinCodeInput::cellMargin() const {
  return kCellMargin.choose(look_.screen);
}

QSize PinCodeInput::sizeHint() const {
  // Each cell has a margin on both sides: on the fallback sizes 4 * (92 + 2 * 16) = 496 wide and
  // 92 high.
  return {kLength * (cellSide() + 2 * cellMargin()), cellSide()};
}

QVariant PinCodeInput::inputMethodQuery(Qt::InputMethodQuery query) const {
  if (query == Qt::ImHints) {
    return static_cast<int>(inputMethodHints());
  }
  if (query == Qt::ImEnterKeyType) {
    return Qt::EnterKeyDone;
  }
  return QWidget::inputMethodQuery(query);
}

QColor PinCodeInput::borderColorOf(int cell) const {
  const AppColorTheme colors;
  if (hasFocus()) {
    // The focus hides the error colour. With two characters typed cell 2 is outlined; with all
    // four the index is held at 3, so the last cell stays outlined.
    return cell == std::min<int>(code_.size(), kLength - 1) ? colors.accent : QColor(Qt::transparent);
  }
  return error_ ? colors.error : QColor(Qt::transparent);
}

void PinCodeInput::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QSize natural = sizeHint();
  // Capped at 1, so a larger widget gets margins rather than larger cells. A width of 248 for a
  // natural 496 gives 0.5.
  const double shrink =
      std::min({1.0, double(width()) / natural.width(), double(height()) / natural.height()});
  painter.translate((width() - natural.width() * shrink) / 2, (height() - natural.height() * shrink) / 2);
  painter.scale(shrink, shrink);

  const AppColorTheme colors;
  const QColor filled = inputFill(look_.panel);
  const TextStyle style = look_.isTerminal() ? scale(kText.regular17) : kText.regular17;
  painter.setFont(style.font());
  const int side = cellSide();
  const double radius = kCornerRadius.choose(look_.screen);
  for (int cell = 0; cell < kLength; ++cell) {
    // The inset applies even to cells without an outline, so the fill keeps its size when the
    // outline comes and goes.
    const double inset = borderWidth_ / 2.0;
    const QRectF box(cellMargin() + cell * (side + 2 * cellMargin()), 0, side, side);
    QPainterPath shape;
    shape.addRoundedRect(box.adjusted(inset, inset, -inset, -inset), radius, radius);
    painter.fillPath(shape, filled);
    const QColor border = borderColorOf(cell);
    if (border.alpha() > 0) {
      painter.setPen(QPen(border, borderWidth_));
      painter.drawPath(shape);
    }
    if (cell < code_.size()) {
      const double grown = cell == animatedCell_ ? growth_.currentValue().toDouble() : 1.0;
      painter.save();
      // The origin moves to the cell's centre so that the bullet grows from there and not from the
      // corner.
      painter.translate(box.center());
      painter.scale(grown, grown);
      painter.setPen(colors.textPrimary);
      painter.drawText(box.translated(-box.center()), Qt::AlignCenter, QStringLiteral("\u2022"));
      painter.restore();
    }
  }
}

// Takes any number of characters: "12345" typed into an empty input keeps "1234" and drops the
// rest, as it does unprintable ones.
void PinCodeInput::type(const QString& text) {
  const qsizetype before = code_.size();
  for (const QChar character : text) {
    if (code_.size() < kLength && character.isPrint()) {
      code_.append(character);
      animateCell(static_cast<int>(code_.size()) - 1);
    }
  }
  update();
  // Comparing with the length before keeps further typing into a full code from emitting again;
  // after clear or Backspace the code can complete anew.
  if (before < kLength && code_.size() == kLength) {
    Q_EMIT completed(code_);
  }
}

void PinCodeInput::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Backspace) {
    code_.chop(1);
    update();
    return;
  }
  // Keys without printable text, such as Tab or the arrows, go on to the base class.
  if (!event->text().isEmpty() && event->text().at(0).isPrint()) {
    type(event->text());
    return;
  }
  QWidget::keyPressEvent(event);
}

void PinCodeInput::inputMethodEvent(QInputMethodEvent* event) {
  // Only committed text counts; a composition still in progress adds nothing.
  type(event->commitString());
  event->accept();
}

void PinCodeInput::mousePressEvent(QMouseEvent* event) {
  setFocus(Qt::MouseFocusReason);
  event->accept();
}

void PinCodeInput::focusInEvent(QFocusEvent* event) {
  QWidget::focusInEvent(event);
  update();
}

void PinCodeInput::focusOutEvent(QFocusEvent* event) {
  QWidget::focusOutEvent(event);
  update();
}
