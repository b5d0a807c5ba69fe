#pragma once

#include "ui/kit/themed.h"

#include <QAbstractButton>

// The raised warning in the top bar that no ticket printer is selected: the orange exclamation mark
// and, unless the screen is narrow, the words. Pressing it is the bar's business.
class PrinterWarningButton : public QAbstractButton, public Themed {
  Q_OBJECT
public:
  explicit PrinterWarningButton(const Look& look = {}, QWidget* parent = nullptr);

  void setLook(const Look& look) override;
  // On a narrow window only the mark stays.
  void setNarrow(bool narrow);
  bool showsText() const { return !narrow_; }

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  QFont textFont() const;
  double iconBox() const;
  int textGap() const;
  void restyle();

  Look look_;
  QString text_;
  bool narrow_ = false;
};
