#pragma once

#include "ui/kit/themed.h"

#include <QWidget>

class LoadingIndicator;
class QLabel;

// What a start page shows in place of its content while the booking of its only resource starts:
// the spinner and "Loading" below it, in the panel's secondary text colour.
class StartLoadingView : public QWidget, public Themed {
  Q_OBJECT
public:
  explicit StartLoadingView(QWidget* parent = nullptr);

  void setLook(const Look& look) override;
  QLabel* text() const { return text_; }

private:
  LoadingIndicator* spinner_;
  QWidget* gap_;
  QLabel* text_;
};
