#pragma once

#include "core/domain/display_panel/display_panel.h"
#include "l10n/l10n.h"
#include "ui/app/page_route.h"

#include <QCoro/QCoroTask>
#include <QWidget>

#include <optional>

class AppContext;
class SettingsItemTile;
class SettingsPageFrame;

// The staff's list of settings: the terminal's name, its working time and its camera position, each
// leading to its own page, and on a paired terminal the reset of the display.
class SettingsPage : public QWidget {
  Q_OBJECT
public:
  static QString routeName() { return QStringLiteral("SettingsPage"); }
  static PageRoute route(AppContext& app);

  explicit SettingsPage(AppContext& app, QWidget* parent = nullptr);

  SettingsPageFrame* frame() const { return frame_; }
  SettingsItemTile* displayNameRow() const { return displayName_; }
  SettingsItemTile* workTimeRow() const { return workTime_; }
  SettingsItemTile* cameraRow() const { return camera_; }
  SettingsItemTile* resetRow() const { return reset_; }

private:
  struct Shown {
    std::optional<DisplayPanel> panel;
    Locale locale;
    bool operator==(const Shown&) const = default;
  };

  void apply(const Shown& shown);
  QCoro::Task<> resetDisplay();

  AppContext& app_;
  bool resetting_ = false;
  SettingsPageFrame* frame_;
  SettingsItemTile* displayName_;
  SettingsItemTile* workTime_;
  SettingsItemTile* camera_;
  SettingsItemTile* reset_;
};

// "08:00 - 17:30": both ends of today's working time in the panel's zone, hours and minutes as the
// locale writes them; empty without a panel or while either end is unset.
QString workTimeText(const std::optional<DisplayPanel>& panel, const Locale& locale, TimePoint now);
