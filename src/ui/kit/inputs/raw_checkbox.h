#pragma once

#include "ui/kit/themed.h"

#include <QWidget>

// The drawn tick box: a rounded square filled in the panel's accent with a white check mark when
// ticked, a grey outline otherwise. It only draws; the row around it takes the taps.
class RawCheckbox : public QWidget, public Themed {
  Q_OBJECT
public:
  explicit RawCheckbox(const Look& look = {}, QWidget* parent = nullptr);

  void setLook(const Look& look) override;
  void setChecked(bool checked);
  bool isChecked() const { return checked_; }

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  Look look_;
  bool checked_ = false;
};
