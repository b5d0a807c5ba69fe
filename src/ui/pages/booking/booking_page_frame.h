#pragma once

#include <QWidget>

class AppContext;
class BaseAppBar;
class HeadingVisibility;
class LookKeeper;
class QAbstractScrollArea;
class QVBoxLayout;
class SettingsBottomRow;

// The furniture the booking choice pages share, around the page's own list: the panel's background,
// the top bar (back, home, language, printer warning; its title shown while the page's heading is out
// of view), optionally the staff row of a start page at the foot, and the inactivity return to the
// first page after 300 s. Made by the page, as its only child.
class BookingPageFrame : public QWidget {
  Q_OBJECT
public:
  BookingPageFrame(AppContext& app, QWidget* page, bool withSettingsRow);

  void setTitle(const QString& title);
  // The page's list, with its heading and its scrolling; the frame takes it over.
  void setBody(QWidget* body, HeadingVisibility* heading, QAbstractScrollArea* scrolling);
  // Below the list (the continue button); the frame takes it over.
  void setFooter(QWidget* footer);

  BaseAppBar* appBar() const { return appBar_; }
  SettingsBottomRow* settingsRow() const { return settingsRow_; }

private:
  void decideSettingsRow();

  AppContext& app_;
  QWidget* page_;
  QVBoxLayout* column_;
  BaseAppBar* appBar_;
  SettingsBottomRow* settingsRow_ = nullptr;
  LookKeeper* look_;
};
