#pragma once

#include "ui/chrome/base_app_bar.h"
#include "ui/kit/themed.h"

#include <QWidget>

class ActivityTimeout;
class AppContext;
class QScrollArea;
class SettingsBottomRow;

// The frame of the entry pages a visitor chooses on: the top bar, the page's content centred at the
// start pages' content width, and the settings row while the page is the terminal's start page, on
// the panel's ordinary background. Content taller than the space between the bar and the row scrolls
// there. A failure of the session or of the resources goes to the error routine. Behind a start
// screen, the page closes itself when nobody touched it for the inactivity time.
class EntryPageFrame : public QWidget, public Themed {
  Q_OBJECT
public:
  EntryPageFrame(AppContext& app, AppBarOptions bar, QWidget* content, QWidget* parent);

  void setLook(const Look& look) override;

  BaseAppBar* appBar() const { return appBar_; }
  SettingsBottomRow* settingsRow() const { return settingsRow_; }
  QScrollArea* scrollArea() const { return scroll_; }
  ActivityTimeout* inactivity() const { return inactivity_; }

protected:
  void resizeEvent(QResizeEvent* event) override;

private:
  void follow();
  void fitContent();

  AppContext& app_;
  Look look_;
  QWidget* content_;
  BaseAppBar* appBar_;
  QScrollArea* scroll_;
  SettingsBottomRow* settingsRow_;
  ActivityTimeout* inactivity_ = nullptr;
  bool timesOut_ = false;
};
