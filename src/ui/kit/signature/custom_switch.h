#pragma once

#include "ui/kit/themed.h"

#include <QWidget>

class QLabel;
class QVariantAnimation;

// A labelled on/off switch in the panel's colours. It shows the value its owner gives it: a tap on the
// switch or on its label asks for the other value (toggleRequested) and changes nothing until the
// owner sets it; the knob then slides over in 200 ms.
class CustomSwitch : public QWidget, public Themed {
  Q_OBJECT
public:
  static constexpr int kSlideMilliseconds = 200;

  CustomSwitch(bool value, const QString& label, const Look& look = {}, QWidget* parent = nullptr);

  void setLook(const Look& look) override;
  void setValue(bool value);
  bool value() const { return value_; }
  void setLabel(const QString& label);
  QLabel* label() const { return label_; }

  // The track, in the widget's coordinates; the knob's place on it from 0 (off) to 1 (on).
  QRect track() const;
  double knobPosition() const { return knob_; }
  bool isSliding() const;

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;
  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;

Q_SIGNALS:
  void toggleRequested(bool value);

protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

private:
  QSize trackSize() const;
  int gap() const;

  bool value_;
  double knob_;
  bool pressed_ = false;
  Look look_;
  QLabel* label_;
  QVariantAnimation* slide_;
};
