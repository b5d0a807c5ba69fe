/*
 * Holds the screen-saver inhibition through asynchronous D-Bus calls, so neither acquire() nor
 * release() waits for the service. Inhibit answers with a cookie, which UnInhibit needs to end
 * that inhibition. The last wish is kept apart from the call under way, so a release that
 * overtakes the answer is carried out once the cookie arrives.
 */
#include "core/services/platform/screen_saver_wake_lock_linux.h"

#include "core/foundation/logging.h"

#include <QCoreApplication>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>

namespace {

const QString kService = QStringLiteral("org.freedesktop.ScreenSaver");
const QString kPath = QStringLiteral("/org/freedesktop/ScreenSaver");
const QString kInterface = QStringLiteral("org.freedesktop.ScreenSaver");

QDBusMessage call(const QString& method, const QList<QVariant>& arguments) {
  QDBusMessage message = QDBusMessage::createMethodCall(kService, kPath, kInterface, method);
  message.setArguments(arguments);
  return message;
}

} // namespace

ScreenSaverWakeLock::ScreenSaverWakeLock(QDBusConnection bus, QObject* parent)
    : QObject(parent), bus_(std::move(bus)) {}

ScreenSaverWakeLock::~ScreenSaverWakeLock() {
  // Sent without waiting for a reply, so destruction does not block on the service.
  if (cookie_) {
    bus_.call(call(QStringLiteral("UnInhibit"), {*cookie_}), QDBus::NoBlock);
  }
}

void ScreenSaverWakeLock::acquire() {
  wanted_ = true;
  // At most one inhibition is held or requested. An acquire, release and acquire during one
  // pending call just leave the wish set, and the cookie is kept.
  if (cookie_ || pending_) {
    return;
  }
  if (!bus_.isConnected()) {
    logUnavailable(QStringLiteral("no session bus"));
    // Emitted before acquire() returns, so a listener must be connected beforehand.
    Q_EMIT settled();
    return;
  }
  pending_ = true;
  const QString application = QCoreApplication::applicationName().isEmpty()
                                  ? QStringLiteral("kiosk")
                                  : QCoreApplication::applicationName();
  auto* watcher = new QDBusPendingCallWatcher(
      bus_.asyncCall(call(QStringLiteral("Inhibit"), {application, QStringLiteral("Check-in terminal")})),
      this);
  QObject::connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* done) {
    done->deleteLater();
    pending_ = false;
    const QDBusPendingReply<uint> reply = *done;
    // After an error no cookie is set and nothing is pending, so a later acquire() asks again.
    if (reply.isError()) {
      logUnavailable(reply.error().message());
    } else {
      cookie_ = reply.value();
      // Released while the answer was on its way.
      if (!wanted_) {
        // This release() emits settled() when its own call is answered; returning here avoids
        // announcing it twice.
        release();
        return;
      }
    }
    Q_EMIT settled();
  });
}

void ScreenSaverWakeLock::release() {
  wanted_ = false;
  if (!cookie_) {
    return;
  }
  // The cookie is cleared before the answer: isHeld() turns false at once, and a second release()
  // sends nothing.
  const uint cookie = *std::exchange(cookie_, std::nullopt);
  auto* watcher =
      new QDBusPendingCallWatcher(bus_.asyncCall(call(QStringLiteral("UnInhibit"), {cookie})), this);
  QObject::connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* done) {
    done->deleteLater();
    Q_EMIT settled();
  });
}

void ScreenSaverWakeLock::logUnavailable(const QString& reason) {
  if (!std::exchange(unavailableLogged_, true)) {
    qCInfo(lcApp).noquote() << "the display is not kept on, no screen-saver service:" << reason;
  }
}

std::unique_ptr<WakeLock> makePlatformWakeLock() {
  return std::make_unique<ScreenSaverWakeLock>();
}
