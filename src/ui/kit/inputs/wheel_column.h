#pragma once

#include <QColor>
#include <QFont>
#include <QWidget>

// One column of a picker wheel: the numbers first to first + count - 1 written with two digits at
// least, the chosen one in the middle band. The mouse wheel and vertical drags turn it one row per step,
// round the end.
class WheelColumn : public QWidget {
  Q_OBJECT
public:
  explicit WheelColumn(int count, QWidget* parent = nullptr, int first = 0);

  int value() const { return first_ + value_; }
  void setValue(int value);
  void setStyle(const QFont& font, const QColor& ink, const QColor& band);

  QSize sizeHint() const override;

Q_SIGNALS:
  void valueChanged(int value);

protected:
  void paintEvent(QPaintEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;

private:
  int rowHeight() const;
  void turn(int rows);
  void turnTo(int index);

  int count_;
  int first_;
  int value_ = 0;
  int wheelAngle_ = 0;
  double dragStart_ = 0;
  QFont font_;
  QColor ink_;
  QColor band_;
};
