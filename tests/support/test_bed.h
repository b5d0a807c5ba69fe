#pragma once

#include "support/fake_platform/fake_platform.h"
#include "support/fake_platform/fake_platform_server.h"
#include "support/manual_clock.h"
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
  // services on the quiet clock set anew. False when the storage cannot be emptied.
  bool reset();

  FakePlatformServer& server() { return server_; }
  const FakePlatformServer& server() const { return server_; }
  FakePlatform& platform() { return *platform_; }
  const FakePlatform& platform() const { return *platform_; }
  TestServices& services() { return services_; }
  UserDataService storage() const { return services_.storage(); }
  // A clock that stands a second after the start of the current five-minute span of the wall clock: a
  // session made on it arms its next refresh almost five minutes of real time away, so no periodic
  // refresh adds a request to a test that counts them, or drops an event that a test sends while the
  // refresh opens the live channel anew.
  const Clock& quietClock() const { return quietClock_; }

  // The ".env" text that points the first cloud region at the fake platform, without and with its
  // live updates.
  QString environment() const;
  QString liveEnvironment() const;

private:
  FakePlatformServer server_;
  std::unique_ptr<FakePlatform> platform_;
  TestServices services_;
  ManualClock quietClock_;
};
