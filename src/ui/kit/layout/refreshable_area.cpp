/*
 * Turns a downward pull into one run of an asynchronous refresh. event() answers the scroller's
 * prepare event with the scroll range and compares the overshoot of its scroll events with the
 * threshold, and refresh() shows the ring while the task runs. armed_ limits a press to one
 * refresh, and refreshing_ keeps a second from starting during the first.
 */
#include "ui/kit/layout/refreshable_area.h"

#include "core/async/spawn.h"
#include "ui/kit/feedback/gradient_spinner.h"
#include "ui/kit/widget_tasks.h"
#include "ui/theming/app_color_theme.h"

#include <QScrollBar>
#include <QScrollEvent>
#include <QScroller>
#include <QScrollerProperties>

namespace {
constexpr int kRingDiameter = 40;
constexpr double kRingWidth = 2.5;
constexpr int kRingTop = 16;
} // namespace

RefreshableArea::RefreshableArea(QWidget* content, std::function<QCoro::Task<>()> onRefresh, const Look& look,
                                 QWidget* parent)
    : QScrollArea(parent), onRefresh_(std::move(onRefresh)), ring_(new GradientSpinner(1.0, this)) {
  setFrameShape(QFrame::NoFrame);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setWidgetResizable(true);
  setWidget(content);
  QScroller::grabGesture(viewport(), QScroller::LeftMouseButtonGesture);
  QScroller* scroller = QScroller::scroller(viewport());
  QScrollerProperties properties = scroller->scrollerProperties();
  // Content that fits can be pulled all the same; the pull springs back without bouncing past.
  properties.setScrollMetric(QScrollerProperties::VerticalOvershootPolicy,
                             QScrollerProperties::OvershootAlwaysOn);
  properties.setScrollMetric(QScrollerProperties::HorizontalOvershootPolicy,
                             QScrollerProperties::OvershootAlwaysOff);
  // A drag may overshoot by up to the viewport's full height, while a flick adds no overshoot.
  properties.setScrollMetric(QScrollerProperties::OvershootDragDistanceFactor, 1.0);
  properties.setScrollMetric(QScrollerProperties::OvershootScrollDistanceFactor, 0.0);
  scroller->setScrollerProperties(properties);
  // One refresh per pull: a finger going down arms it.
  QObject::connect(scroller, &QScroller::stateChanged, this, [this](QScroller::State state) {
    if (state == QScroller::Pressed) {
      armed_ = true;
    }
  });
  ring_->hide();
  setLook(look);
}

void RefreshableArea::setLook(const Look&) {
  ring_->setRing(kRingDiameter, kRingWidth, AppColorTheme().accent);
}

bool RefreshableArea::event(QEvent* event) {
  if (event->type() == QEvent::ScrollPrepare) {
    // The content is exactly as tall as the area: give the scroller a range it may pull beyond.
    auto* prepare = static_cast<QScrollPrepareEvent*>(event);
    prepare->setViewportSize(viewport()->size());
    prepare->setContentPosRange(QRectF(0, 0, 0, verticalScrollBar()->maximum()));
    prepare->setContentPos(QPointF(0, verticalScrollBar()->value()));
    // The scroller starts only if this event is accepted.
    prepare->accept();
    return true;
  }
  if (event->type() == QEvent::Scroll) {
    auto* scroll = static_cast<QScrollEvent*>(event);
    // A pull downwards gives a negative overshoot, so a y of -80 just reaches the threshold.
    if (armed_ && -scroll->overshootDistance().y() >= kPullThreshold) {
      // Disarmed at once, because the later scroll events of the same pull are often past the
      // threshold too.
      armed_ = false;
      refresh();
    }
  }
  return QScrollArea::event(event);
}

void RefreshableArea::resizeEvent(QResizeEvent* event) {
  QScrollArea::resizeEvent(event);
  if (widget()) {
    // With the content held to the viewport's height there is nothing to scroll, so the pull
    // becomes overshoot.
    widget()->setFixedHeight(viewport()->height());
  }
  ring_->move((width() - ring_->width()) / 2, kRingTop);
}

void RefreshableArea::refresh() {
  // Calling an empty std::function would throw, so an area without a refresh function ignores the
  // pull.
  if (refreshing_ || !onRefresh_) {
    return;
  }
  refreshing_ = true;
  ring_->show();
  // The ring is a sibling of the viewport and has to lie above it to be seen.
  ring_->raise();
  spawn(whileAlive(this, onRefresh_(), [this] {
    refreshing_ = false;
    ring_->hide();
  }));
}
