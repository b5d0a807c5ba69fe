#pragma once

#include "state/settings/settings_state.h"
#include "ui/app/page_route.h"
#include "ui/kit/themed.h"

#include <QWidget>

#include <memory>
#include <optional>

class AppContext;
class CenteredColumnArea;
class LoadingIndicator;
class PinCodeInput;
class SettingsController;
class SettingsPageFrame;

// Whether staff type the panel's code or make one: a panel without a code that can be typed gets one.
enum class SettingsCodeMode { enter, create };

// The gate of the staff pages: four cells for the settings code, which either opens the target page
// (in this page's place) or, while the panel has none, becomes the panel's code. Outside the settings
// frame's home button and without inactivity timeout; it follows the session's failures itself.
class SettingsCodeInputPage : public QWidget, public Themed {
  Q_OBJECT
public:
  static QString routeName() { return QStringLiteral("SettingsCodeInputPage"); }
  // `nextRoute` takes the page's place once the code is accepted; none leads to the settings list.
  static PageRoute route(AppContext& app, const std::optional<PageRoute>& nextRoute = std::nullopt);

  SettingsCodeInputPage(AppContext& app, std::optional<PageRoute> nextRoute, QWidget* parent = nullptr);
  ~SettingsCodeInputPage() override;

  void setLook(const Look& look) override;

  SettingsCodeMode mode() const { return mode_; }
  SettingsPageFrame* frame() const { return frame_; }
  PinCodeInput* input() const { return input_; }
  LoadingIndicator* spinner() const { return spinner_; }

protected:
  void showEvent(QShowEvent* event) override;

private:
  void applyMode(SettingsCodeMode mode);
  void apply(const SettingsState& state);
  void complete(const QString& code);

  AppContext& app_;
  std::optional<PageRoute> nextRoute_;
  std::shared_ptr<SettingsController> settings_;
  SettingsCodeMode mode_ = SettingsCodeMode::create;
  // The state the page shows: whether the previous attempt failed.
  SettingsState rendered_;
  bool focusedOnce_ = false;
  SettingsPageFrame* frame_;
  CenteredColumnArea* area_;
  PinCodeInput* input_;
  LoadingIndicator* spinner_;
};

// The mode for the session's panel.
SettingsCodeMode settingsCodeModeFor(const std::optional<DisplayPanel>& panel);
