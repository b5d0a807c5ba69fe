/*
 * Writes an expiry counted from the given clock into the fake platform's order, replacing its
 * expires_at, and returns that same moment.
 */
#include "support/expiring_order.h"

#include "core/foundation/clock.h"
#include "support/fake_platform/fake_platform.h"

using namespace Qt::StringLiterals;

DateTime expireOrderAfter(FakePlatform& platform, const Clock& clock, std::chrono::seconds after) {
  const DateTime expiration = DateTime::utc(clock.now()).plus(after);
  platform.order.insert(u"expires_at"_s, expiration.toIso8601());
  return expiration;
}
