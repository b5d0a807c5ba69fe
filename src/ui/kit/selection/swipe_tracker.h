#pragma once

#include <QObject>
#include <QPoint>
#include <QPointer>

class QAbstractButton;
class QWidget;

// Tells sideways swipes of a finger (or the mouse) over an area and its children. A swipe is a drag
// mostly sideways over a sixth of the area's width; its release is not a tap on what it began on, also
// while swipes are disabled.
// Vertical drags are left to the area's scrolling.
class SwipeTracker : public QObject {
  Q_OBJECT
public:
  explicit SwipeTracker(QWidget* area);
  ~SwipeTracker() override;

  void setEnabled(bool enabled) { enabled_ = enabled; }

Q_SIGNALS:
  // 1: towards the next page (the finger went left), -1: towards the previous one.
  void swiped(int direction);

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  bool isSwipe(const QPoint& end) const;

  QWidget* area_;
  bool enabled_ = true;
  bool pressed_ = false;
  QPoint start_;
  QPointer<QAbstractButton> pressedButton_;
};
