#pragma once

#include "core/services/platform/screen_brightness.h"
#include "state/check_in/check_in_controller.h"
#include "support/test_services.h"

#include <QJsonObject>

#include <memory>

// A visitor flow as a page starts it: the flow holder of one resource beside a session holder that
// shows the given panel, both talking to the server of the test's environment without retries.
struct CheckInFlow {
  std::shared_ptr<SessionController> session;
  std::shared_ptr<CheckInController> controller;

  static CheckInFlow start(const TestServices& services, ScreenBrightness& brightness,
                           const QJsonObject& panel, const Resource& resource);
  void close();
};
