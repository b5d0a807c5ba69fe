#pragma once

#include "ui/theming/screen_class.h"

#include <QScrollArea>

#include <optional>

class QVBoxLayout;

// The scrolling of a choice list: a column centred in the width, as wide as the list's share of the
// window (selectionWidthFactor), scrolled by a finger or the wheel, over the page's background.
class SelectionScrollArea : public QScrollArea {
  Q_OBJECT
public:
  explicit SelectionScrollArea(QWidget* parent = nullptr);

  // Where the list's parts go, top down.
  QVBoxLayout* column() const { return column_; }
  QWidget* columnWidget() const { return columnWidget_; }
  void setScreen(std::optional<ScreenClass> screen);

protected:
  void resizeEvent(QResizeEvent* event) override;

private:
  void fitWidth();

  std::optional<ScreenClass> screen_;
  QWidget* columnWidget_;
  QVBoxLayout* column_;
};
