#pragma once

#include "booking_demo.h"
#include "support/fake_platform/fake_platform.h"

#include <QJsonObject>
#include <QObject>
#include <QString>

#include <chrono>
#include <memory>

// The fake platform as a demo on this machine: a panel the terminal registers is paired a moment
// later with a demo organization, its resources, services and tiles (whose ticket template prints);
// today's bookings are made at start and printed one a line, "booking <code> <e-mail>", followed by
// " <image>" when their QR codes are written as PNG into a folder. Scans and availability are
// answered as the real server does. The booking set-up instead pairs a panel that books on the cart
// road, with its checkout form (see BookingDemo), and has no bookings of its own.
class DemoPlatform : public QObject {
  Q_OBJECT
public:
  struct Options {
    std::chrono::milliseconds pairingDelay{3000};
    // No images when empty.
    QString qrFolder;
    bool booking = false;
    BookingDemo::Options order;
  };

  // Throws std::runtime_error when the demo content cannot be read or an image cannot be written.
  DemoPlatform(FakePlatform& platform, FakePlatformServer& server, Options options,
               QObject* parent = nullptr);

private:
  void addBookings(const QJsonArray& visitors);
  // After the delay, and once the terminal follows the panel's channel.
  void pairLater(const QString& panelId);
  void pair(const QString& panelId);

  FakePlatform& platform_;
  FakePlatformServer& server_;
  Options options_;
  QJsonObject pairing_;
  std::unique_ptr<BookingDemo> booking_;
};
