#pragma once

#include "support/fake_platform/fake_platform.h"
#include "support/fake_platform/fake_platform_server.h"
#include "support/test_services.h"

#include <QString>

#include <memory>

// What holder and page tests stand on: the fake platform on loopback over TLS with the test CA
// trusted, the services pointed at it, and this machine's real secure storage in the test locations
// of the standard paths. One per test program: start() in initTestCase, reset() in init.
class TestBed {
public:
  // False when the server cannot listen.
  bool start();
  // A fresh platform on the same server, no recorded requests, an empty secure storage, and the
  // services on the system clock again. False when the storage cannot be emptied.
  bool reset();

  FakePlatformServer& server() { return server_; }
  const FakePlatformServer& server() const { return server_; }
  FakePlatform& platform() { return *platform_; }
  const FakePlatform& platform() const { return *platform_; }
  TestServices& services() { return services_; }
  UserDataService storage() const { return services_.storage(); }

  // The ".env" text that points the first cloud region at the fake platform, without and with its
  // live updates.
  QString environment() const;
  QString liveEnvironment() const;

private:
  FakePlatformServer server_;
  std::unique_ptr<FakePlatform> platform_;
  TestServices services_;
};
