/*
 * Shows a box of rows inside a wider route, sizes it from the rows and closes it on a press beside
 * it. A subclass fills rows() and supplies boxGeometry() and restyle(); a change of the rows'
 * layout, the look or the route's size leads to placeBox(), which asks boxGeometry() for the
 * place. The route paints the shadow and fill itself, from the box's geometry and the shape last
 * given to setBoxShape(). The constructor leaves the box unstyled, so a subclass calls restyle()
 * at the end of its own.
 */
#include "ui/modals/drop_down_route.h"

#include "ui/app/navigator.h"
#include "ui/chrome/activity_timeout.h"
#include "ui/kit/buttons/drop_down_row.h"
#include "ui/theming/app_text_theme.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QScroller>
#include <QScrollerProperties>
#include <QVBoxLayout>

#include <algorithm>

namespace {

struct Shadow {
  QColor color;
  QPointF offset;
  double blur;
};

// Black at 8 % below the box and black at 4 % all round it.
const Shadow kShadows[] = {{QColor(0, 0, 0, 20), {0, 8}, 16}, {QColor(0, 0, 0, 10), {0, 0}, 4}};

// A soft shadow as rings of the shape, each a little wider and fainter: their sum fades out over the
// blur's width around the edge.
void paintShadow(QPainter& painter, const QRectF& box, double radius, const Shadow& shadow) {
  // One ring for every two units of blur, and at least one: a blur of 16 gives 8 rings, a blur of
  // 4 gives 2. The alpha is divided among them, so where the rings overlap they add up to nearly
  // the full shadow colour.
  const int steps = std::max(1, static_cast<int>(shadow.blur / 2));
  QColor ring = shadow.color;
  ring.setAlphaF(shadow.color.alphaF() / steps);
  for (int step = 0; step < steps; ++step) {
    // Runs from half the blur outside the edge to inside it. With a blur of 16 the spreads are 8,
    // 6, 4 and so on down to -6.
    const double spread = shadow.blur / 2 * (1.0 - 2.0 * step / steps);
    QPainterPath shape;
    // The corners grow and shrink with the ring; a radius of 4 at spread -6 would turn negative,
    // so it is held at 0.
    shape.addRoundedRect(box.translated(shadow.offset).adjusted(-spread, -spread, spread, spread),
                         std::max(0.0, radius + spread), std::max(0.0, radius + spread));
    painter.fillPath(shape, ring);
  }
}

// The terminal sizes in this group are twice the fallback, so a row keeps its proportions there.
const ScreenClassChoice<int> kTopBarRadius{.fallback = 12, .terminal = 24};
const ScreenClassChoice<int> kTopBarRowHeight{.fallback = 56, .terminal = 112};
const ScreenClassChoice<int> kTopBarSidePadding{.fallback = 16, .terminal = 32};
const ScreenClassChoice<int> kTopBarGap{.fallback = 12, .terminal = 24};
const ScreenClassChoice<int> kTopBarIcon{.fallback = 18, .terminal = 36};

} // namespace

DropDownRoute::DropDownRoute(Navigator& navigator, const Look& look, std::chrono::milliseconds untouched)
    : navigator_(&navigator), look_(look), box_(new QWidget(this)), scroll_(new QScrollArea(box_)),
      content_(new QWidget), rows_(new QVBoxLayout(content_)) {
  rows_->setContentsMargins(0, 0, 0, 0);
  rows_->setSpacing(0);
  scroll_->setFrameShape(QFrame::NoFrame);
  scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll_->setWidgetResizable(true);
  // content_ was made without a parent; from here on the scroll area owns it.
  scroll_->setWidget(content_);
  // The rows stand on the box's own fill.
  QPalette clear = scroll_->palette();
  clear.setColor(QPalette::Base, Qt::transparent);
  clear.setColor(QPalette::Window, Qt::transparent);
  scroll_->setPalette(clear);
  QScroller::grabGesture(scroll_->viewport(), QScroller::LeftMouseButtonGesture);
  // A tap reaches its row at once; only a finger that moves turns into scrolling.
  QScroller* scroller = QScroller::scroller(scroll_->viewport());
  QScrollerProperties properties = scroller->scrollerProperties();
  properties.setScrollMetric(QScrollerProperties::MousePressEventDelay, 0.0);
  scroller->setScrollerProperties(properties);
  auto* column = new QVBoxLayout(box_);
  column->setContentsMargins(0, 0, 0, 0);
  column->addWidget(scroll_);
  // Adding, removing or resizing rows sends content_ a LayoutRequest, which eventFilter() turns
  // into a new placement of the box.
  content_->installEventFilter(this);
  new ActivityTimeout(this, navigator, untouched);
}

void DropDownRoute::setLook(const Look& look) {
  if (look == look_) {
    return;
  }
  // Stored before restyle(), which reads it through look(). The box is placed last because the new
  // row sizes and padding decide its height.
  look_ = look;
  restyle();
  placeBox();
}

Navigator* DropDownRoute::navigator() const {
  return navigator_;
}

void DropDownRoute::dismiss() {
  // Null once the navigator has been destroyed; then there is no stack left to be removed from.
  if (navigator_) {
    navigator_->remove(this);
  }
}

bool DropDownRoute::isShown() const {
  return navigator_ && navigator_->routeOf(this) == this;
}

void DropDownRoute::clearRows() {
  while (QLayoutItem* item = rows_->takeAt(0)) {
    // The layout gives up the item but does not delete its widget, so both are deleted here. The
    // row dies at once, so do not call this from a row's own signal.
    delete item->widget();
    delete item;
  }
}

void DropDownRoute::setBoxShape(const QColor& fill, int radius, int verticalPadding) {
  fill_ = fill;
  radius_ = radius;
  verticalPadding_ = verticalPadding;
  // The padding lies outside the scroll area and stays put while the rows scroll, which is why
  // placeBox() adds it twice to their height.
  box_->layout()->setContentsMargins(0, verticalPadding, 0, verticalPadding);
  update();
}

DropDownRowMetrics DropDownRoute::topBarRowMetrics(const QColor& textColor) const {
  const AppTextTheme text;
  DropDownRowMetrics metrics;
  metrics.height = kTopBarRowHeight.choose(look_.screen);
  metrics.sidePadding = kTopBarSidePadding.choose(look_.screen);
  metrics.leadingGap = kTopBarGap.choose(look_.screen);
  metrics.trailingGap = kTopBarGap.choose(look_.screen);
  metrics.trailingSize = kTopBarIcon.choose(look_.screen);
  metrics.style = forScreen(text.semibold17, text.semibold17, look_.screen);
  metrics.textColor = textColor;
  metrics.icons = look_.icons;
  return metrics;
}

int DropDownRoute::topBarRadius() const {
  return kTopBarRadius.choose(look_.screen);
}

QRect DropDownRoute::topRightInside(const QMargins& margins, int width, int height) const {
  const QRect inside = rect().marginsRemoved(margins);
  const int boxWidth = std::max(0, std::min(width, inside.width()));
  const int boxHeight = std::max(0, std::min(height, inside.height()));
  // QRect::right() is the last column inside, hence the + 1. In a route 800 wide with side margins
  // of 24 and 16, right() is 783 and a box of 288 starts at 496.
  return {inside.right() + 1 - boxWidth, inside.top(), boxWidth, boxHeight};
}

void DropDownRoute::placeBox() {
  // Asks for the height at which nothing scrolls: three rows of 56 without padding want 168. What
  // boxGeometry() cuts off is reached by scrolling.
  box_->setGeometry(boxGeometry(content_->sizeHint().height() + 2 * verticalPadding_));
  update();
}

bool DropDownRoute::event(QEvent* event) {
  if (event->type() == QEvent::ParentChange || event->type() == QEvent::LanguageChange) {
    retext();
  }
  return QWidget::event(event);
}

void DropDownRoute::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QRectF box(box_->geometry());
  // Painted here and not by the box, since a child widget cannot paint outside its own rectangle,
  // where the shadow lies.
  for (const Shadow& shadow : kShadows) {
    paintShadow(painter, box, radius_, shadow);
  }
  QPainterPath shape;
  shape.addRoundedRect(box, radius_, radius_);
  painter.fillPath(shape, fill_);
}

void DropDownRoute::mousePressEvent(QMouseEvent* event) {
  // A press in the box that no child accepts also arrives here, for example on the padding, and
  // must not close the list.
  if (!box_->geometry().contains(event->position().toPoint())) {
    dismiss();
  }
}

void DropDownRoute::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  placeBox();
}

bool DropDownRoute::eventFilter(QObject* watched, QEvent* event) {
  if (watched == content_ && event->type() == QEvent::LayoutRequest) {
    placeBox();
  }
  // The request is just observed; content_ still has to receive it to lay out its rows.
  return false;
}
