/*
 * Lays out a card as a row of picture, texts, short text and end area, and paints the background
 * and the chevron itself. Two methods keep the parts in step: restyle() sets fonts, colours and
 * sizes from the look and ends in updateParts(), which decides from the loading flag and the
 * quantity input what is visible and how wide the end area is. paintEvent() then draws the chevron
 * into the space reserved there. hitButton() accepts taps under the same conditions that give the
 * pointing cursor.
 */
#include "ui/kit/selection/selection_tile.h"

#include "ui/kit/feedback/loading_indicator.h"
#include "ui/kit/selection/quantity_input.h"
#include "ui/kit/text/label_style.h"
#include "ui/theming/app_color_theme.h"
#include "ui/theming/app_text_theme.h"
#include "ui/theming/color_from_string.h"
#include "ui/theming/icon_glyphs.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace {
constexpr ScreenClassChoice<int> kHeight{.fallback = 76, .mobile = 52, .terminal = 152};
constexpr ScreenClassChoice<int> kRadius{.fallback = 24, .mobile = 12};
constexpr ScreenClassChoice<int> kMargin{.fallback = 24, .mobile = 16, .terminal = 48};
constexpr ScreenClassChoice<int> kLeading{.fallback = 44, .mobile = 36, .terminal = 88};
constexpr ScreenClassChoice<int> kLeadingGap{.fallback = 12, .terminal = 24};
constexpr int kTextGap = 12;
constexpr ScreenClassChoice<int> kEndGap{.fallback = 10, .terminal = 20};
constexpr ScreenClassChoice<int> kSpinner{.fallback = 24, .terminal = 48};
constexpr ScreenClassChoice<int> kChevron{.fallback = 20, .mobile = 17, .terminal = 40};

QLabel* passiveLabel(Qt::Alignment alignment) {
  QLabel* label = plainLabel(nullptr, alignment);
  label->setWordWrap(false);
  // Taps on the texts are taps on the tile.
  label->setAttribute(Qt::WA_TransparentForMouseEvents);
  return label;
}
} // namespace

SelectionTile::SelectionTile(const Look& look, QWidget* parent)
    : QAbstractButton(parent), look_(look), leadingBox_(new QWidget),
      title_(passiveLabel(Qt::AlignLeft | Qt::AlignVCenter)),
      subtitle_(passiveLabel(Qt::AlignLeft | Qt::AlignVCenter)),
      trailing_(passiveLabel(Qt::AlignRight | Qt::AlignVCenter)), end_(new QWidget),
      spinner_(new LoadingIndicator(look)) {
  setFocusPolicy(Qt::NoFocus);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  auto* leadingLayout = new QVBoxLayout(leadingBox_);
  leadingLayout->setContentsMargins(0, 0, 0, 0);
  auto* texts = new QVBoxLayout;
  texts->setContentsMargins(0, 0, 0, 0);
  texts->setSpacing(0);
  texts->addStretch();
  texts->addWidget(title_);
  texts->addWidget(subtitle_);
  texts->addStretch();
  auto* endLayout = new QHBoxLayout(end_);
  endLayout->setContentsMargins(0, 0, 0, 0);
  endLayout->addWidget(spinner_, 0, Qt::AlignCenter);
  // Presses on the spinner or the chevron's space fall through to the tile; setQuantityInput()
  // turns this off for an input.
  end_->setAttribute(Qt::WA_TransparentForMouseEvents);
  auto* row = new QHBoxLayout(this);
  row->setSpacing(0);
  row->addWidget(leadingBox_);
  row->addLayout(texts, 1);
  row->addWidget(trailing_);
  row->addWidget(end_);
  // A long name never widens the tile past its column; it is cut at the tile's end.
  for (QLabel* text : {title_, subtitle_}) {
    text->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  }
  subtitle_->hide();
  trailing_->hide();
  leadingBox_->hide();
  restyle();
  updateParts();
}

int SelectionTile::tileHeight(std::optional<ScreenClass> screen) {
  return kHeight.choose(screen);
}

void SelectionTile::setTitle(const QString& title) {
  title_->setText(title);
  // The title names the whole tile, which is what takes the tap.
  setAccessibleName(title);
}

QString SelectionTile::title() const {
  return title_->text();
}

void SelectionTile::setSubtitle(const std::optional<QString>& subtitle) {
  subtitle_->setText(subtitle.value_or(QString()));
  subtitle_->setVisible(subtitle.has_value());
  // Has to follow the visibility change, because restyle() picks the title's font by whether the
  // subtitle is shown.
  restyle();
}

void SelectionTile::setTrailingText(const std::optional<QString>& text) {
  trailing_->setText(text.value_or(QString()));
  // Remembers that a text was given apart from the label's visibility, since loading hides the
  // label and updateParts() must know whether to bring it back. An empty string counts as given;
  // only nullopt does not.
  trailing_->setProperty("given", text.has_value());
  updateParts();
}

void SelectionTile::setLeading(QWidget* leading) {
  // The tile owns the picture, so the former one is deleted here; null just empties and hides the
  // box. The argument must not be the current picture.
  delete leading_;
  leading_ = leading;
  if (leading_) {
    leadingBox_->layout()->addWidget(leading_);
  }
  leadingBox_->setVisible(leading_ != nullptr);
}

void SelectionTile::setQuantityInput(QuantityInput* input) {
  delete quantity_;
  quantity_ = input;
  if (quantity_) {
    // The look comes first, because updateParts() reads the input's size hint to reserve its
    // width.
    quantity_->setLook(look_);
    end_->layout()->addWidget(quantity_);
    // Its buttons take their own presses.
    end_->setAttribute(Qt::WA_TransparentForMouseEvents, false);
  }
  updateParts();
}

void SelectionTile::setLoading(bool loading) {
  if (loading == loading_) {
    return;
  }
  loading_ = loading;
  // Ends a press that is still held, so the tile is not left painted darker and the release does
  // not click.
  setDown(false);
  updateParts();
}

void SelectionTile::setTappable(bool tappable) {
  tappable_ = tappable;
  updateParts();
}

void SelectionTile::setLook(const Look& look) {
  if (look == look_) {
    return;
  }
  look_ = look;
  restyle();
  update();
}

void SelectionTile::restyle() {
  const AppTextTheme text;
  const AppColorTheme theme;
  const std::optional<ScreenClass> screen = look_.screen;
  const QColor secondary = look_.panel.secondaryText.value_or(theme.textPrimary);
  // isVisibleTo() answers for the subtitle's own state, so it is right even before the tile is on
  // screen, when isVisible() would be false.
  const bool twoLines = subtitle_->isVisibleTo(this);
  styleLabel(title_,
             twoLines ? forScreen(text.semibold20, text.semibold14, screen)
                      : forScreen(text.semibold24, text.semibold17, screen),
             secondary);
  styleLabel(subtitle_, forScreen(text.regular17, text.regular15, screen),
             look_.panel.tertiaryText.value_or(theme.textSecondary));
  styleLabel(trailing_, forScreen(text.regular20, text.regular17, screen), secondary);
  setFixedHeight(kHeight.choose(screen));
  const int margin = kMargin.choose(screen);
  layout()->setContentsMargins(margin, 0, margin, 0);
  const int leading = kLeading.choose(screen);
  const int leadingGap = kLeadingGap.choose(screen);
  // The box is the picture plus the gap after it: with the fallback sizes 44 + 12 = 56 wide and 44
  // high, of which the right margin of 12 leaves a 44 pixel square.
  leadingBox_->setFixedSize(leading + leadingGap, leading);
  leadingBox_->setContentsMargins(0, 0, leadingGap, 0);
  trailing_->setContentsMargins(kTextGap, 0, 0, 0);
  end_->setContentsMargins(kEndGap.choose(screen), 0, 0, 0);
  spinner_->fitInto(kSpinner.choose(screen));
  spinner_->setLook(look_);
  if (quantity_) {
    quantity_->setLook(look_);
  }
  updateParts();
}

void SelectionTile::updateParts() {
  setCursor(tappable_ && !loading_ ? Qt::PointingHandCursor : Qt::ArrowCursor);
  trailing_->setVisible(!loading_ && trailing_->property("given").toBool());
  spinner_->setVisible(loading_);
  if (quantity_) {
    quantity_->setVisible(!loading_);
  }
  const int endGap = kEndGap.choose(look_.screen);
  const int chevronWidth = showsChevron() ? kChevron.choose(look_.screen) : 0;
  const int spinnerWidth = loading_ ? kSpinner.choose(look_.screen) : 0;
  const int quantityWidth = quantity_ && !loading_ ? quantity_->sizeHint().width() : 0;
  // Fits the widest part in use, plus the gap. With the fallback sizes a chevron takes 10 + 20 =
  // 30 pixels, the spinner 10 + 24 = 34, and an input 150 wide takes 160.
  end_->setFixedWidth(endGap + std::max({chevronWidth, spinnerWidth, quantityWidth}));
  update();
}

QRectF SelectionTile::endBox() const {
  // The geometry is in the tile's coordinates, so paintEvent() can draw in it directly; the gap on
  // the left is cut off.
  const QRect end = end_->geometry().marginsRemoved(end_->contentsMargins());
  return QRectF(end);
}

bool SelectionTile::hitButton(const QPoint& pos) const {
  // QAbstractButton asks this before it takes a mouse press, so a false answer keeps the tile from
  // going down at all.
  return tappable_ && !loading_ && QAbstractButton::hitButton(pos);
}

void SelectionTile::paintEvent(QPaintEvent*) {
  const AppColorTheme theme;
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const int radius = kRadius.choose(look_.screen);
  QPainterPath card;
  card.addRoundedRect(QRectF(rect()), radius, radius);
  const QColor fill =
      applyOpacity(look_.panel.inputBackground.value_or(theme.surface), look_.panel.inputOpacity);
  painter.fillPath(card, isDown() ? fill.darker(105) : fill);
  // The chevron sits at the right edge, centred in height; without icons nothing is drawn, though
  // its space stays reserved.
  if (showsChevron() && look_.icons) {
    const int size = kChevron.choose(look_.screen);
    const QRectF end = endBox();
    const QRectF box(end.right() - size, end.center().y() - size / 2.0, size, size);
    look_.icons->paint(painter, box, IconGlyph::chevronRight, size,
                       look_.panel.secondaryText.value_or(theme.textPrimary));
  }
}
