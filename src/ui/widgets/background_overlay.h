#pragma once

#include <QWidget>

class AppContext;

// The page frame that draws the panel's background (colour, picture or video; the start screen's own
// when isStart) behind the page's content.
class BackgroundOverlay : public QWidget {
  Q_OBJECT
public:
  BackgroundOverlay(AppContext& app, bool isStart, QWidget* child, QWidget* parent = nullptr);
};
