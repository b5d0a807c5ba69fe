#pragma once

#include <QWidget>

class QGraphicsOpacityEffect;
class QVariantAnimation;

// Two widgets in one place, one of them shown: a change fades the one out and the other in, while the
// box grows or shrinks from the size of the one to that of the other, over 300 ms.
class CrossFade : public QWidget {
  Q_OBJECT
public:
  // The box takes both widgets over; the first is shown.
  CrossFade(QWidget* first, QWidget* second, QWidget* parent = nullptr);

  void showSecond(bool second);
  bool showsSecond() const { return second_; }

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

protected:
  void resizeEvent(QResizeEvent* event) override;

private:
  QWidget* shown() const { return second_ ? b_ : a_; }
  void step(double progress);

  QWidget* a_;
  QWidget* b_;
  QGraphicsOpacityEffect* fadeA_;
  QGraphicsOpacityEffect* fadeB_;
  QVariantAnimation* animation_;
  bool second_ = false;
  QSize from_;
  QSize size_;
};
