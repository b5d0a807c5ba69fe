#pragma once

#include "ui/kit/themed.h"

#include <QColor>
#include <QPointer>
#include <QVariant>
#include <QWidget>

class Navigator;

// The share of the window's width a dialog body takes, by screen class and orientation.
struct DialogWidths {
  ScreenClassChoice<double> landscape;
  ScreenClassChoice<double> portrait;
};

// A dialog as a route of the navigator: the dimmed barrier over the whole window and, centred on
// it, the body. A tap on the barrier closes the dialog without an answer; the body closes it with
// one through finish(result).
class DialogRoute : public QWidget, public Themed {
  Q_OBJECT
public:
  DialogRoute(Navigator& navigator, DialogWidths widths, const Look& look);

  void setLook(const Look& look) override;
  QWidget* body() const { return body_; }
  // Takes the dialog off the navigator with its answer; without one it counts as dismissed.
  void finish(const QVariant& result = {});

protected:
  // The body's fill and corner radius.
  void setBodyShape(const QColor& fill, int radius);
  const Look& look() const { return look_; }
  // Each dialog restyles its content for the look, and takes its texts from the scope it is shown
  // under: once it has a parent in the window, and whenever the language changes.
  virtual void restyle() = 0;
  virtual void retext() = 0;

  bool event(QEvent* event) override;

  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void placeBody();

  QPointer<Navigator> navigator_;
  DialogWidths widths_;
  Look look_;
  QWidget* body_;
  QColor fill_;
  int radius_ = 12;
};
