/*
 * Builds a session and a controller over the same services and HTTP settings. The session shows
 * its panel before the controller is made on it, and close() goes the other way, controller first.
 * Members that are null are skipped.
 */
#include "support/check_in_flow.h"

using namespace std::chrono_literals;

CheckInFlow CheckInFlow::start(const TestServices& services, ScreenBrightness& brightness,
                               const QJsonObject& panel, const Resource& resource) {
  HttpClientSettings http;
  http.retryDelays = {};
  http.connectTimeout = 5s;
  http.receiveTimeout = 5s;
  CheckInFlow flow;
  flow.session = std::make_shared<SessionController>(services.services(), http, brightness, TimerDurations{});
  flow.session->updateDisplay(DisplayPanel::fromJson(panel));
  flow.controller = std::make_shared<CheckInController>(resource, flow.session, services.services(), http);
  return flow;
}

void CheckInFlow::close() {
  if (controller) {
    controller->close();
  }
  if (session) {
    session->close();
  }
}
