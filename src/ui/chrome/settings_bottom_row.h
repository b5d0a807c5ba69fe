#pragma once

#include "core/domain/display_panel/display_panel.h"
#include "core/domain/resource/resource.h"
#include "ui/kit/themed.h"

#include <QMargins>
#include <QWidget>

class AppContext;
class ExtendedButton;
class QLabel;

// The staff entrance at the foot of a start page: the organization's name and the settings button,
// which the page that holds the row answers with the settings code page. Only the page that is the terminal's
// start page shows it, and every page does while the terminal is not paired; elsewhere it takes no space.
class SettingsBottomRow : public QWidget, public Themed {
  Q_OBJECT
public:
  // padding: added to the row's own side padding.
  SettingsBottomRow(AppContext& app, QMargins padding, const Look& look = {}, QWidget* parent = nullptr);

  // The page hands over the session's panel and the loaded resources on every change, once it stands
  // in its route.
  void decide(const std::optional<DisplayPanel>& panel, const QList<Resource>& resources);
  void setLook(const Look& look) override;

  ExtendedButton* button() const { return button_; }

Q_SIGNALS:
  void settingsRequested();

private:
  AppContext& app_;
  QMargins padding_;
  QLabel* name_;
  ExtendedButton* button_;
};
