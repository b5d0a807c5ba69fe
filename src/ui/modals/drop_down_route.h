#pragma once

#include "ui/kit/themed.h"

#include <QColor>
#include <QMargins>
#include <QPointer>
#include <QWidget>

#include <chrono>

struct DropDownRowMetrics;
class Navigator;
class QScrollArea;
class QVBoxLayout;

// A list that drops down over the page as a route of its own: a transparent barrier over the window
// that closes it when tapped beside the box, and the box, a rounded column of rows that scrolls when
// it is taller than its place. It closes by itself after a time without a touch inside; while
// another route covers it, that time stands still.
class DropDownRoute : public QWidget, public Themed {
  Q_OBJECT
public:
  static constexpr std::chrono::milliseconds kUntouched{std::chrono::minutes(5)};

  DropDownRoute(Navigator& navigator, const Look& look, std::chrono::milliseconds untouched);

  void setLook(const Look& look) override;
  QWidget* box() const { return box_; }
  void dismiss();
  // Still on the navigator's stack: it was neither closed nor swept away.
  bool isShown() const;

protected:
  Navigator* navigator() const;
  const Look& look() const { return look_; }
  QVBoxLayout* rows() const { return rows_; }
  void clearRows();

  // Where the box lies in the route when its rows want this height.
  virtual QRect boxGeometry(int wantedHeight) const = 0;
  // Each list restyles its rows for the look, and takes its texts from the scope it is shown under.
  virtual void restyle() = 0;
  virtual void retext() {}

  void setBoxShape(const QColor& fill, int radius, int verticalPadding = 0);
  // The rows and corners the two lists under the top bar share.
  DropDownRowMetrics topBarRowMetrics(const QColor& textColor) const;
  int topBarRadius() const;
  // The box aligned to the top-right corner inside the margins, no wider and higher than they leave.
  QRect topRightInside(const QMargins& margins, int width, int height) const;
  void placeBox();

  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  QPointer<Navigator> navigator_;
  Look look_;
  QWidget* box_;
  QScrollArea* scroll_;
  QWidget* content_;
  QVBoxLayout* rows_;
  QColor fill_;
  int radius_ = 12;
  int verticalPadding_ = 0;
};
