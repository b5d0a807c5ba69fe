#pragma once

#include "ui/kit/themed.h"

#include <QWidget>

class ExtendedButton;
class QLabel;
class SignaturePadController;

// The framed area a visitor signs in with a finger or the mouse, bound to a pad controller: the hint
// while the pad is empty, the clear button once it holds a point. Points outside the frame are not
// recorded, and a press on the pad stops any scroller around it, so drawing never moves the list.
class SignatureOverlay : public QWidget, public Themed {
  Q_OBJECT
public:
  SignatureOverlay(SignaturePadController* controller, const Look& look = {}, QWidget* parent = nullptr);

  void setLook(const Look& look) override;

  // The frame, in the widget's coordinates; the controller's points are relative to its top left.
  QRectF box() const;
  ExtendedButton* clearButton() const { return clear_; }
  QWidget* hint() const { return hint_; }

protected:
  bool event(QEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

private:
  void press(QPointF position);
  void move(QPointF position);
  void release();
  void stopScrollersAround();
  void refresh();
  void placeChildren();

  SignaturePadController* controller_;
  Look look_;
  bool pressed_ = false;
  QWidget* hint_;
  QLabel* hintPicture_;
  QLabel* hintText_;
  ExtendedButton* clear_;
};
