#pragma once

#include "ui/kit/themed.h"
#include "ui/theming/screen_class.h"

#include <QScrollArea>

class QVBoxLayout;

// How wide a centred column is, as a fraction of the area's width, by orientation and screen class.
struct ColumnWidths {
  ScreenClassChoice<double> landscape;
  ScreenClassChoice<double> portrait;
};

// A scrollable area that shows a column of a fraction of its width in its middle, vertically
// centred when it is shorter than the area; the background shows through.
class CenteredColumnArea : public QScrollArea, public Themed {
  Q_OBJECT
public:
  explicit CenteredColumnArea(ColumnWidths widths, QWidget* parent = nullptr);

  QWidget* column() const { return column_; }
  // The column's own layout, for the page's rows.
  QVBoxLayout* rows() const { return rows_; }
  void setLook(const Look& look) override;

protected:
  void resizeEvent(QResizeEvent* event) override;

private:
  void fitColumn();

  ColumnWidths widths_;
  Look look_;
  QWidget* column_;
  QVBoxLayout* rows_;
};
