#pragma once

#include <QColor>
#include <QVariantAnimation>
#include <QWidget>

// A ring whose colour runs from its colour at the head towards white, with a round head, turning
// clockwise by itself while it is shown; hidden, its animation stops.
class GradientSpinner : public QWidget {
  Q_OBJECT
public:
  // turnsPerSecond: how fast the whole ring turns.
  explicit GradientSpinner(double turnsPerSecond, QWidget* parent = nullptr);

  // The tail fades towards `tail`: white for the busy spinner, transparent on a coloured button.
  void setRing(int diameter, double width, const QColor& color, const QColor& tail = Qt::white);
  bool isTurning() const { return turn_.state() == QAbstractAnimation::Running; }

  QSize sizeHint() const override { return {diameter_, diameter_}; }

protected:
  void paintEvent(QPaintEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

private:
  QVariantAnimation turn_;
  int diameter_ = 36;
  double width_ = 4;
  QColor color_;
  QColor tail_ = Qt::white;
};
