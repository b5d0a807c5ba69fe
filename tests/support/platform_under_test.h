#pragma once

#include "support/fake_platform/fake_platform_server.h"
#include "support/test_services.h"
#include "support/tls/test_tls.h"

#include <QStandardPaths>

// Starts the fake platform on loopback with the test CA trusted, in the test locations of the
// standard paths, and points the services' first cloud region at it. False when it cannot listen.
inline bool startPlatformFor(FakePlatformServer& server, TestServices& services) {
  QStandardPaths::setTestModeEnabled(true);
  TestTls::trustTestCa();
  if (!server.start()) {
    return false;
  }
  services.setEnvironment(QStringLiteral("WEB_AUTHORITY_EU_CLOUD=%1\n").arg(server.authority()));
  return true;
}
