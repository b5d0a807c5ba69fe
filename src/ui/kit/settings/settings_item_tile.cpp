/*
 * Paints a settings row by hand, working inwards from both ends: the icon circle at the left, then
 * the chevron and the value from the right, and the title in what remains. paintEvent recomputes
 * these places from the stored look, title and value, so the setters just store and ask for a
 * repaint. setLook also calls updateGeometry, because the size hints depend on the screen class.
 */
#include "ui/kit/settings/settings_item_tile.h"

#include "ui/theming/app_color_theme.h"
#include "ui/theming/app_text_theme.h"
#include "ui/theming/icon_glyphs.h"

#include <QFontMetrics>
#include <QPainter>

namespace {

const ScreenClassChoice<int> kRowHeight{.fallback = 60, .mobile = 40, .terminal = 120};
const ScreenClassChoice<int> kVerticalPadding{.fallback = 18, .mobile = 16, .terminal = 36};
const ScreenClassChoice<int> kIconSize{.fallback = 24, .mobile = 17, .terminal = 48};
const ScreenClassChoice<int> kGap{.fallback = 12, .terminal = 24};
const ScreenClassChoice<int> kChevronGap{.fallback = 10, .mobile = 4, .terminal = 20};
const ScreenClassChoice<int> kChevronSize{.fallback = 20, .mobile = 17, .terminal = 40};
const AppTextTheme kText;

} // namespace

SettingsItemTile::SettingsItemTile(char32_t icon, bool showChevron, const Look& look, QWidget* parent)
    : QAbstractButton(parent), icon_(icon), showChevron_(showChevron) {
  setCursor(Qt::PointingHandCursor);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  setLook(look);
}

void SettingsItemTile::setLook(const Look& look) {
  look_ = look;
  updateGeometry();
  update();
}

void SettingsItemTile::setTitle(const QString& title) {
  title_ = title;
  // The title is drawn by hand and never set as the button's text, so assistive tools get it from
  // here.
  setAccessibleName(title);
  update();
}

void SettingsItemTile::setValue(const std::optional<QString>& value) {
  value_ = value;
  update();
}

QSize SettingsItemTile::sizeHint() const {
  // The vertical policy is Fixed, so this height is the row's real height: 60 + 2 * 18 = 96 with
  // the fallback sizes. The width is just a preference, as the row expands sideways.
  return {kRowHeight.choose(look_.screen) * 4,
          kRowHeight.choose(look_.screen) + 2 * kVerticalPadding.choose(look_.screen)};
}

QSize SettingsItemTile::minimumSizeHint() const {
  return {kRowHeight.choose(look_.screen), sizeHint().height()};
}

void SettingsItemTile::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const AppColorTheme colors;
  const QColor secondary = look_.panel.secondaryText.value_or(colors.textPrimary);
  const QColor fill = inputFill(look_.panel);

  const int row = kRowHeight.choose(look_.screen);
  const int top = (height() - row) / 2;
  const int gap = kGap.choose(look_.screen);
  const QRectF circle(0, top, row, row);
  painter.setPen(Qt::NoPen);
  painter.setBrush(fill);
  painter.drawEllipse(circle);
  look_.icons->paint(painter, circle, icon_, kIconSize.choose(look_.screen), secondary);

  // The right edge of the space still free; the chevron and the value each move it left by their
  // width and a gap. With the fallback sizes, a row 400 wide with a chevron goes on with 400 - 20
  // - 10 = 370.
  int end = width();
  if (showChevron_) {
    const int chevron = kChevronSize.choose(look_.screen);
    look_.icons->paint(painter, QRectF(end - chevron, top, chevron, row), IconGlyph::chevronRight, chevron,
                       secondary);
    end -= chevron + kChevronGap.choose(look_.screen);
  }
  const QFont font = forScreen(kText.semibold20, kText.semibold17, look_.screen).font();
  painter.setFont(font);
  painter.setPen(secondary);
  const QFontMetrics metrics(font);
  if (value_ && !value_->isEmpty()) {
    // The value gets at most half of what is left after the circle and two gaps, so a long value
    // cannot push out the title. With the end at 370 that is (370 - 60 - 24) / 2 = 143. A shorter
    // value takes just its own width and the title gets the rest. The max keeps a very narrow row
    // from giving a negative width.
    const int available = std::max(0, end - row - 2 * gap) / 2;
    const QString shown = metrics.elidedText(*value_, Qt::ElideRight, available);
    const int valueWidth = metrics.horizontalAdvance(shown);
    painter.drawText(QRect(end - valueWidth, top, valueWidth, row), Qt::AlignVCenter | Qt::AlignRight, shown);
    end -= valueWidth + gap;
  }
  // With a value 100 wide in the same row, the end is now 370 - 100 - 12 = 258 and the title runs
  // from 72 to 258, cut with an ellipsis if it is longer.
  const int start = row + gap;
  painter.drawText(QRect(start, top, std::max(0, end - start), row), Qt::AlignVCenter | Qt::AlignLeft,
                   metrics.elidedText(title_, Qt::ElideRight, std::max(0, end - start)));
}
