#pragma once

#include "core/domain/error/error_model.h"
#include "state/state_status.h"
#include "ui/app/page_route.h"

#include <QList>
#include <QWidget>

#include <optional>

class AppContext;
class StatusPageFrame;

// Why the panel's configuration leaves visitors nothing to do.
enum class ConfigurationState { noResources, outOfService, outOfOrder };

// The start page of a terminal whose configuration serves nobody: no resource connected,
// temporarily out of service, or closed by the operator with an optional message. It looks again
// which start page applies whenever the session or the resources change, and gives way to it.
class ConfigurationStatePage : public QWidget {
  Q_OBJECT
public:
  // One page under three names, one per state.
  static QString routeName(ConfigurationState state) {
    switch (state) {
    case ConfigurationState::outOfService:
      return QStringLiteral("OutOfServicePage");
    case ConfigurationState::outOfOrder:
      return QStringLiteral("OutOfOrderPage");
    case ConfigurationState::noResources:
      break;
    }
    return QStringLiteral("NoResourcesPage");
  }
  static PageRoute route(AppContext& app, ConfigurationState state);

  ConfigurationStatePage(AppContext& app, ConfigurationState state, QWidget* parent = nullptr);

  StatusPageFrame* frame() const { return frame_; }

private:
  void react(StateStatus status, const std::optional<QList<ErrorModel>>& errors);
  void showTexts();
  void recheckStartPage();

  AppContext& app_;
  ConfigurationState state_;
  StatusPageFrame* frame_;
};
