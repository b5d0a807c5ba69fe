/*
 * Draws a button's background, label and icons itself and runs an asynchronous operation on a
 * click. Setters that can affect the size, the children or the spinner's colour end in restyle,
 * which sets the spinner, then the size limits, then the children's places; the others just
 * repaint. Size, font and colours are not cached but derived again from type, look and state on
 * each call. The loading flag links the parts: it swaps the content for the spinner, changes the
 * width and blocks presses.
 */
#include "ui/kit/buttons/extended_button.h"

#include "core/async/spawn.h"
#include "ui/kit/feedback/gradient_spinner.h"
#include "ui/kit/widget_tasks.h"
#include "ui/theming/app_color_theme.h"
#include "ui/theming/app_text_theme.h"
#include "ui/theming/color_from_string.h"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace {

constexpr int kInnerSpace = 16;
constexpr ScreenClassChoice<int> kCornerRadius{.fallback = 24, .mobile = 12};
constexpr ScreenClassChoice<int> kIconGap{.fallback = 12, .mobile = 8, .terminal = 24};
constexpr ScreenClassChoice<int> kSpinnerDiameter{.fallback = 36, .mobile = 20, .terminal = 72};
constexpr ScreenClassChoice<int> kSpinnerStroke{.fallback = 4, .mobile = 2, .terminal = 8};

// Medium leaves the switch and takes the bar height, the value returned after it.
const ScreenClassChoice<int>& heights(ExtendedButtonSize size) {
  switch (size) {
  case ExtendedButtonSize::xLarge:
    return kHugeButtonHeight;
  case ExtendedButtonSize::large:
    return kLargeButtonHeight;
  case ExtendedButtonSize::medium:
    break;
  }
  return kBarHeight;
}

TextStyle styleFor(ExtendedButtonSize size, std::optional<ScreenClass> screen) {
  const AppTextTheme text;
  const TextStyle& base = size == ExtendedButtonSize::medium ? text.semibold20 : text.semibold28;
  const TextStyle& phone = size == ExtendedButtonSize::xLarge ? text.semibold20 : text.semibold17;
  return forScreen(base, phone, screen);
}

} // namespace

// The spinner is created in the initialiser list because restyle uses it without a check. It
// starts hidden and is shown by restyle once loading is set.
ExtendedButton::ExtendedButton(ExtendedButtonType type, const Look& look, QWidget* parent)
    : QAbstractButton(parent), type_(type), look_(look), spinner_(new GradientSpinner(0.5, this)) {
  setFocusPolicy(Qt::NoFocus);
  setAttribute(Qt::WA_Hover, false);
  spinner_->hide();
  restyle();
}

void ExtendedButton::setLook(const Look& look) {
  if (look == look_) {
    return;
  }
  look_ = look;
  restyle();
}

void ExtendedButton::setButtonSize(std::optional<ExtendedButtonSize> size) {
  size_ = size;
  restyle();
}

void ExtendedButton::setLabel(const QString& label) {
  if (label == label_) {
    return;
  }
  label_ = label;
  // The button draws its label itself, so Qt knows no text to name it by.
  setAccessibleName(label.simplified());
  restyle();
}

void ExtendedButton::setLeadingIcon(std::optional<char32_t> glyph) {
  leadingIcon_ = glyph;
  restyle();
}

void ExtendedButton::setTrailingIcon(std::optional<char32_t> glyph) {
  trailingIcon_ = glyph;
  restyle();
}

// Takes ownership by reparenting and disposes of the widget set before. Null removes the leading
// widget, and a leading icon, if set, is drawn again. setParent hides the widget; the restyle at
// the end shows it through placeChildren.
void ExtendedButton::setLeading(QWidget* leading) {
  if (leading_) {
    leading_->deleteLater();
  }
  leading_ = leading;
  if (leading) {
    leading->setParent(this);
    // Lets presses on the picture reach the button beneath it.
    leading->setAttribute(Qt::WA_TransparentForMouseEvents);
  }
  restyle();
}

// A repaint is enough, as a square button's side comes from its height and not from the glyph.
void ExtendedButton::setSquareIcon(std::optional<char32_t> glyph) {
  squareIcon_ = glyph;
  update();
}

void ExtendedButton::setExpand(bool expand) {
  expand_ = expand;
  restyle();
}

void ExtendedButton::setPadding(const QMargins& padding) {
  padding_ = padding;
  restyle();
}

void ExtendedButton::setBackgroundColor(std::optional<QColor> color) {
  background_ = color;
  update();
}

// Unlike the background, this colour is also used for the spinner's ring, so restyle has to pass
// it on.
void ExtendedButton::setForegroundColor(std::optional<QColor> color) {
  foreground_ = color;
  restyle();
}

void ExtendedButton::setLoading(bool loading) {
  if (loading == loading_) {
    return;
  }
  loading_ = loading;
  if (loading) {
    // Releases the pressed state, so the background does not keep its pressed shade while the
    // spinner turns.
    setDown(false);
  }
  restyle();
}

// Connects to clicked when no operation was set before. Replacing a set operation needs no new
// connection, because the handler reads operation_ at the moment of the click.
void ExtendedButton::setOperation(std::function<QCoro::Task<>()> operation) {
  const bool first = !operation_;
  operation_ = std::move(operation);
  if (!first) {
    return;
  }
  QObject::connect(this, &QAbstractButton::clicked, this, [this] {
    if (loading_ || !operation_) {
      return;
    }
    // Comes before the call to operation_(): if the operation ended at once, setting the flag
    // afterwards would leave the button loading for good.
    setLoading(true);
    // The button leaves loading however the operation ends.
    spawn(whileAlive(this, operation_(), [this] { setLoading(false); }));
  });
}

// An explicit size wins; otherwise primary and secondary buttons are large, tertiary and square
// ones medium.
ExtendedButtonSize ExtendedButton::buttonSize() const {
  if (size_) {
    return *size_;
  }
  const bool labelled = type_ == ExtendedButtonType::primary || type_ == ExtendedButtonType::secondary;
  return labelled ? ExtendedButtonSize::large : ExtendedButtonSize::medium;
}

QColor ExtendedButton::baseColor() const {
  const AppColorTheme theme;
  return type_ == ExtendedButtonType::primary ? look_.panel.accent.value_or(theme.accent)
                                              : look_.panel.inputBackground.value_or(theme.surface);
}

// A tertiary button rests fully transparent, yet keeps its base colour, which shows through when
// it is pressed or disabled.
QColor ExtendedButton::restingBackground() const {
  return applyOpacity(baseColor(), type_ == ExtendedButtonType::tertiary ? 0.0 : look_.panel.inputOpacity);
}

// The order sets the priority: disabled, then pressed, then resting. A colour from
// setBackgroundColor applies to the resting state alone; the other two fade the base colour.
QColor ExtendedButton::backgroundColor() const {
  if (!isEnabled()) {
    return applyOpacity(baseColor(), 0.5);
  }
  if (isDown()) {
    return applyOpacity(baseColor(), 0.8);
  }
  return background_.value_or(restingBackground());
}

QColor ExtendedButton::foregroundColor() const {
  if (foreground_) {
    return *foreground_;
  }
  // The contrast is taken from the resting colour, not from a colour given to setBackgroundColor.
  // A caller who overrides the background may therefore have to set the foreground too.
  const QColor contrast = contrastOn(restingBackground());
  switch (type_) {
  case ExtendedButtonType::primary:
    return look_.panel.primaryAction.value_or(contrast);
  case ExtendedButtonType::tertiary:
    return look_.panel.tertiaryText.value_or(contrast);
  case ExtendedButtonType::secondary:
  case ExtendedButtonType::square:
    break;
  }
  return contrast;
}

int ExtendedButton::cornerRadius() const {
  return kCornerRadius.choose(look_.screen);
}

QFont ExtendedButton::labelFont() const {
  return styleFor(buttonSize(), look_.screen).font();
}

int ExtendedButton::buttonHeight() const {
  return heights(buttonSize()).choose(look_.screen);
}

// The square an icon is painted in, a quarter larger than the font: a 20 px font gives 25. The
// font must be sized in pixels, since Qt reports a pixelSize of -1 for one sized in points.
double ExtendedButton::iconBox() const {
  return 1.25 * labelFont().pixelSize();
}

int ExtendedButton::iconGap() const {
  return kIconGap.choose(look_.screen);
}

// Width without the inner space at the sides. While loading it is three spinner widths whatever
// the label, so a 36 px spinner gives 108, and a button that does not expand becomes 108 + 2 * 16
// = 140 wide.
int ExtendedButton::contentWidth() const {
  if (loading_) {
    return 3 * spinner_->width();
  }
  const double box = iconBox();
  if (iconAboveLabel()) {
    // Skips the leading line break. The icon and the text share the width here, so the wider one
    // counts instead of their sum.
    const double text = QFontMetricsF(labelFont()).horizontalAdvance(label_.mid(1));
    return static_cast<int>(std::ceil(padding_.left() + padding_.right() + std::max(box, text)));
  }
  // For example, a label 100 wide with a leading icon, a 20 px font, a gap of 12 and no padding
  // gives 100 + 25 + 12 = 137.
  double width = padding_.left() + padding_.right() + QFontMetricsF(labelFont()).horizontalAdvance(label_);
  if (leading_ || leadingIcon_) {
    width += box + iconGap();
  }
  if (trailingIcon_) {
    width += box + iconGap();
  }
  return static_cast<int>(std::ceil(width));
}

QSize ExtendedButton::sizeHint() const {
  const int height = buttonHeight();
  if (type_ == ExtendedButtonType::square) {
    return {height, height};
  }
  return {contentWidth() + 2 * kInnerSpace, height};
}

void ExtendedButton::restyle() {
  const int height = buttonHeight();
  const QColor ink = foregroundColor();
  // Must come before the size limits below: setRing resizes the spinner, and contentWidth reads
  // that width while loading.
  spinner_->setRing(kSpinnerDiameter.choose(look_.screen), kSpinnerStroke.choose(look_.screen), ink,
                    applyOpacity(ink, 0));
  spinner_->setVisible(loading_);
  if (type_ == ExtendedButtonType::square) {
    setFixedSize(height, height);
  } else {
    setFixedHeight(height);
    // An expanding button drops both limits and lets the layout decide; otherwise equal limits pin
    // the width to the content.
    setMinimumWidth(expand_ ? 0 : sizeHint().width());
    setMaximumWidth(expand_ ? QWIDGETSIZE_MAX : sizeHint().width());
    setSizePolicy(expand_ ? QSizePolicy::Expanding : QSizePolicy::Fixed, QSizePolicy::Fixed);
  }
  updateGeometry();
  // Called directly because no resize event comes when the size stays the same, while the spinner
  // or the leading widget may still have to move or change visibility.
  placeChildren();
  update();
}

void ExtendedButton::placeChildren() {
  spinner_->move((width() - spinner_->width()) / 2, (height() - spinner_->height()) / 2);
  if (!leading_) {
    return;
  }
  const bool shown = !loading_ && type_ != ExtendedButtonType::square;
  leading_->setVisible(shown);
  const int box = static_cast<int>(iconBox());
  // The same start as x in paintEvent, which leaves this place free for the widget. The two must
  // change together, or the widget will overlap the label.
  const int left = (width() - contentWidth()) / 2 + padding_.left();
  leading_->setGeometry(left, (height() - box) / 2, box, box);
}

void ExtendedButton::resizeEvent(QResizeEvent* event) {
  QAbstractButton::resizeEvent(event);
  placeChildren();
}

void ExtendedButton::changeEvent(QEvent* event) {
  QAbstractButton::changeEvent(event);
  if (event->type() == QEvent::EnabledChange) {
    update();
  }
}

// Rejecting the position makes QAbstractButton ignore mouse presses while loading. A click() from
// code does not pass through here, so the handler in setOperation checks the flag as well.
bool ExtendedButton::hitButton(const QPoint& pos) const {
  return !loading_ && QAbstractButton::hitButton(pos);
}

void ExtendedButton::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  QPainterPath shape;
  shape.addRoundedRect(QRectF(rect()), cornerRadius(), cornerRadius());
  painter.fillPath(shape, backgroundColor());
  if (loading_) {
    return;
  }
  const QColor ink = foregroundColor();
  const QFont font = labelFont();
  const double size = font.pixelSize();
  const double box = iconBox();
  if (type_ == ExtendedButtonType::square) {
    if (squareIcon_) {
      const QRectF centre((width() - box) / 2, (height() - box) / 2, box, box);
      look_.icons->paint(painter, centre, *squareIcon_, size, ink);
    }
    return;
  }
  if (iconAboveLabel()) {
    paintIconAboveLabel(painter, ink);
    return;
  }
  double x = (width() - contentWidth()) / 2.0 + padding_.left();
  const double top = (height() - box) / 2.0;
  if (leading_ || leadingIcon_) {
    // The leading widget paints itself as a child, so just its room is reserved.
    if (!leading_) {
      look_.icons->paint(painter, QRectF(x, top, box, box), *leadingIcon_, size, ink);
    }
    x += box + iconGap();
  }
  const double labelWidth = QFontMetricsF(font).horizontalAdvance(label_);
  painter.setFont(font);
  painter.setPen(ink);
  // The rectangle is one pixel wider than the measured text, but x advances by the measured width
  // alone, so the trailing icon is not shifted.
  painter.drawText(QRectF(x, 0, labelWidth + 1, height()),
                   Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine, label_);
  x += labelWidth;
  if (trailingIcon_) {
    look_.icons->paint(painter, QRectF(x + iconGap(), top, box, box), *trailingIcon_, size, ink);
  }
}

// A leading widget rules this layout out, even if the label begins with a line break. Measuring
// and painting both ask here, so they agree on the layout.
bool ExtendedButton::iconAboveLabel() const {
  return leadingIcon_ && !leading_ && label_.startsWith(QLatin1Char('\n'));
}

void ExtendedButton::paintIconAboveLabel(QPainter& painter, const QColor& ink) {
  const QFont font = labelFont();
  const double box = iconBox();
  const QFontMetricsF metrics(font);
  const double gap = iconGap();
  // Centres icon, gap and text as one block. With a height of 100, a box of 25, a gap of 12 and a
  // text 23 high, the icon starts at 20 and the text at 57.
  const double top = (height() - box - gap - metrics.height()) / 2.0;
  look_.icons->paint(painter, QRectF((width() - box) / 2.0, top, box, box), *leadingIcon_, font.pixelSize(),
                     ink);
  painter.setFont(font);
  painter.setPen(ink);
  painter.drawText(QRectF(padding_.left(), top + box + gap, width() - padding_.left() - padding_.right(),
                          metrics.height()),
                   Qt::AlignCenter | Qt::TextSingleLine, label_.mid(1));
}
