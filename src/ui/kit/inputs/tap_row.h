#pragma once

#include <QWidget>

// A row that reacts to a tap anywhere on it (a click cursor where a mouse is used) and reports it;
// what it shows is laid out in it by its owner.
class TapRow : public QWidget {
  Q_OBJECT
public:
  explicit TapRow(QWidget* parent = nullptr);

Q_SIGNALS:
  void tapped();

protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
};
