/*
 * Checks how the wake lock pairs its calls to the screen-saver service over D-Bus. The fake
 * service hands out predictable cookies and records the calls, while the lock reports through a
 * signal that an attempt has been settled. Tests wait for that signal before reading either side,
 * because the calls are answered asynchronously. The service is registered per test, so its
 * absence can be tested too.
 */
#include "core/services/platform/screen_saver_wake_lock_linux.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {
const QString kService = QStringLiteral("org.freedesktop.ScreenSaver");
}

// The desktop's screen-saver service as the wake lock talks to it, recording every call.
class FakeScreenSaver : public QObject {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.freedesktop.ScreenSaver")
public:
  // One entry per call, holding the application and then the reason.
  QList<QStringList> inhibited;
  QList<uint> released;

public Q_SLOTS:
  // The cookie is 40 plus the number of calls so far, so the first is 41 and a second would be 42.
  // A returned cookie thus tells which call it belongs to.
  uint Inhibit(const QString& application, const QString& reason) {
    inhibited.append({application, reason});
    return 40 + static_cast<uint>(inhibited.size());
  }
  void UnInhibit(uint cookie) { released.append(cookie); }
};

// The wake lock on a private session bus, against a screen-saver service on a connection of its own.
class ScreenSaverWakeLockIntegrationTest : public QObject {
  Q_OBJECT
private:
  std::unique_ptr<FakeScreenSaver> screenSaver_;
  // A connection name of its own opens a second bus connection instead of sharing the one from
  // sessionBus().
  QDBusConnection serviceBus_ =
      QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("screen-saver"));

  void offerService() {
    screenSaver_ = std::make_unique<FakeScreenSaver>();
    // The object is registered before the service name, so a caller that finds the name also finds
    // the object. ExportAllSlots is what makes the two slots callable over the bus.
    QVERIFY(serviceBus_.registerObject(QStringLiteral("/org/freedesktop/ScreenSaver"), screenSaver_.get(),
                                       QDBusConnection::ExportAllSlots));
    QVERIFY(serviceBus_.registerService(kService));
  }

private Q_SLOTS:
  void initTestCase() {
    QVERIFY2(QDBusConnection::sessionBus().isConnected(), "run inside with_secret_service.sh");
    QVERIFY(serviceBus_.isConnected());
  }

  // The name is withdrawn so that a later test can start without the service, and the object is
  // unregistered before it is destroyed.
  void cleanup() {
    serviceBus_.unregisterService(kService);
    serviceBus_.unregisterObject(QStringLiteral("/org/freedesktop/ScreenSaver"));
    screenSaver_.reset();
  }

  // Two acquires in a row must lead to a single Inhibit call, even though the second comes before
  // the first is answered. Releasing then returns cookie 41, from 40 + 1.
  void acquireInhibitsOnceAndReleaseHandsTheCookieBack() {
    offerService();
    ScreenSaverWakeLock lock;
    QSignalSpy settled(&lock, &ScreenSaverWakeLock::settled);
    lock.acquire();
    lock.acquire();
    QVERIFY(settled.wait(5000));
    QVERIFY(lock.isHeld());
    QCOMPARE(screenSaver_->inhibited.size(), 1);
    QCOMPARE(screenSaver_->inhibited.first().value(1), QStringLiteral("Check-in terminal"));

    lock.release();
    QVERIFY(settled.wait(5000));
    QVERIFY(!lock.isHeld());
    QCOMPARE(screenSaver_->released, QList<uint>{41});
  }

  void aReleaseBeforeTheAnswerStillUninhibits() {
    offerService();
    ScreenSaverWakeLock lock;
    QSignalSpy settled(&lock, &ScreenSaverWakeLock::settled);
    lock.acquire();
    // No event loop has run since acquire(), so the cookie is still unknown. The lock has to
    // remember the release and hand back 41 once the answer arrives, or the screen saver would
    // stay inhibited.
    lock.release();
    QVERIFY(settled.wait(5000));
    QCOMPARE(screenSaver_->inhibited.size(), 1);
    QCOMPARE(screenSaver_->released, QList<uint>{41});
    QVERIFY(!lock.isHeld());
  }

  void withoutTheServiceTheLockIsNotHeldAndNothingFails() {
    // Confirms the premise: a service left registered on this bus would make the test meaningless.
    QVERIFY(!QDBusConnection::sessionBus().interface()->isServiceRegistered(kService));
    ScreenSaverWakeLock lock;
    QSignalSpy settled(&lock, &ScreenSaverWakeLock::settled);
    lock.acquire();
    // A failed attempt must also be reported as settled, or callers would wait in vain. The second
    // round shows that the failure does not block a later attempt.
    QVERIFY(settled.wait(5000));
    QVERIFY(!lock.isHeld());
    lock.release();
    lock.acquire();
    QVERIFY(settled.wait(5000));
    QVERIFY(!lock.isHeld());
  }
};

QTEST_GUILESS_MAIN(ScreenSaverWakeLockIntegrationTest)
#include "screen_saver_wake_lock_integration_test.moc"
