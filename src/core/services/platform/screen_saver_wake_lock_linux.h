#pragma once

#include "core/services/platform/wake_lock.h"

#include <QDBusConnection>
#include <QObject>
#include <QString>

#include <optional>

// The desktop's screen-saver inhibition (org.freedesktop.ScreenSaver on the session bus). A desktop
// without that service is told once in the log; the terminal runs on without it.
class ScreenSaverWakeLock final : public QObject, public WakeLock {
  Q_OBJECT
public:
  explicit ScreenSaverWakeLock(QDBusConnection bus = QDBusConnection::sessionBus(),
                               QObject* parent = nullptr);
  ~ScreenSaverWakeLock() override;

  void acquire() override;
  void release() override;
  bool isHeld() const { return cookie_.has_value(); }

Q_SIGNALS:
  // The service answered an acquire or a release (or refused it).
  void settled();

private:
  void logUnavailable(const QString& reason);

  QDBusConnection bus_;
  std::optional<uint> cookie_;
  bool wanted_ = false;
  bool pending_ = false;
  bool unavailableLogged_ = false;
};
