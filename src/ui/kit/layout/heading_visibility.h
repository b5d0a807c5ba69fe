#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

// Tells whether a page's heading can be seen: true while any part of it shows inside the areas that
// clip it (its scroll view, the page), false once it has scrolled out entirely. The top bar takes it
// (BaseAppBar::setTitleVisible) to show its own title only while the heading is gone. A heading that
// is hidden (phones) or a page that is not on screen leaves the value as it was. True at first.
class HeadingVisibility : public QObject {
  Q_OBJECT
public:
  explicit HeadingVisibility(QWidget* heading, QObject* parent = nullptr);

  bool titleVisible() const { return titleVisible_; }
  // Looks again now; every move, resize or show of the heading or of a widget around it does so too.
  void check();

Q_SIGNALS:
  void titleVisibleChanged(bool visible);

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void watchAncestors();

  QPointer<QWidget> heading_;
  QList<QPointer<QWidget>> watched_;
  bool titleVisible_ = true;
};
