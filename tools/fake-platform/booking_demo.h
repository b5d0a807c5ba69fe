#pragma once

#include "support/fake_platform/fake_platform.h"

#include <QHash>
#include <QJsonObject>

#include <chrono>

// The booking half of the demo platform: the cart road of an on-the-spot booking as the real server
// walks it. Start and end times from now on, a cart order that expires a while after it was made, a
// checkout form whose host options, host pictures, legal document and linked web pages the demo
// serves itself, and an order that, once submitted, becomes a booking the platform knows, so that it
// checks in, reads back and prints.
class BookingDemo {
public:
  struct Options {
    std::chrono::seconds orderExpiry{600};
  };

  // Installs its endpoints over the platform's. `content` is the demo's booking set-up (resources,
  // hosts, legal documents, checkout form); the server and the platform must outlive the demo.
  BookingDemo(FakePlatform& platform, FakePlatformServer& server, const QJsonObject& content,
              Options options);

private:
  void installCatalogue();
  void installOrder();
  void installForm();
  void installPages();

  FakeAnswer addToCart(const RecordedRequest& request);
  FakeAnswer removeFromCart(const RecordedRequest& request);
  FakeAnswer submit(const RecordedRequest& request);
  FakeAnswer checkoutForm(const RecordedRequest& request) const;
  FakeAnswer hosts(const RecordedRequest& request) const;
  // The cart order the request names by its id and access token, while it has not expired.
  const QJsonObject* liveOrder(const RecordedRequest& request) const;
  // The demo's text with its placeholders filled in: the server's authority and the order's booking.
  QString filledIn(QString text, const QString& bookingId = QString()) const;

  FakePlatform& platform_;
  FakePlatformServer& server_;
  QJsonObject content_;
  Options options_;
  QHash<QString, QJsonObject> orders_;
  int made_ = 0;
};
