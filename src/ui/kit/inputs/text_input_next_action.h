#pragma once

#include "ui/kit/themed.h"

#include <QAbstractButton>

class LoadingIndicator;

// The round button at the end of a text field: an arrow on the panel's accent, or, while loading,
// the spinner; loading, it ignores taps.
class TextInputNextAction : public QAbstractButton, public Themed {
  Q_OBJECT
public:
  explicit TextInputNextAction(const Look& look = {}, QWidget* parent = nullptr);

  void setLook(const Look& look) override;
  void setLoading(bool loading);
  bool isLoading() const { return loading_; }

  QColor fillColor() const;

protected:
  void paintEvent(QPaintEvent* event) override;
  bool hitButton(const QPoint& pos) const override;

private:
  Look look_;
  bool loading_ = false;
  LoadingIndicator* spinner_;
};
