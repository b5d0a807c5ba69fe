/*
 * Pins down which page a display panel opens on, given its settings, the loaded resources and the
 * options of the caller. Every row starts from one JSON fixture, bends it with a set of flags, and
 * names the whole page expected: its kind, the resource it carries and its two booleans. Several
 * rows satisfy more than one condition at once, so together they fix the order in which the rules
 * win over each other.
 */
#include "state/root_page.h"

#include "support/json_fixture.h"

#include <QTest>

Q_DECLARE_METATYPE(RootPage)
Q_DECLARE_METATYPE(RootPageOptions)

namespace {

// The defaults describe a paired, open panel that allows interaction and nothing else, which by
// itself leads to outOfService. A row names just what differs from that. Designated initializers
// must follow the order of declaration, so moving a field here breaks rows that set several of
// them.
struct Flags {
  bool organization = true;
  bool closed = false;
  bool tilesNameResources = true;
  bool booking = false;
  bool anonymousBooking = false;
  bool checkIn = false;
  bool checkOut = false;
  bool interaction = true;
  bool startScreen = false;
};

DisplayPanel panelWith(const Flags& flags) {
  DisplayPanel panel = DisplayPanel::fromJson(
      loadJsonFixture(QStringLiteral("core/domain/display_panel/fixtures/panel.json")));
  // The flag can only take the organization away; with the default of true the panel keeps
  // whatever the fixture holds.
  if (!flags.organization) {
    panel.organization.reset();
  }
  panel.closed = flags.closed;
  if (!flags.tilesNameResources) {
    for (DisplayItem& tile : panel.widgets) {
      tile.resourceId.reset();
    }
  }
  // Booking is set on the panel and on each tile alike, so the fixture's own tile values cannot
  // decide a row.
  panel.allowBooking = flags.booking;
  for (DisplayItem& tile : panel.widgets) {
    tile.allowBooking = flags.booking;
  }
  panel.allowAnonymousBooking = flags.anonymousBooking;
  panel.allowCheckIn = flags.checkIn;
  panel.allowCheckout = flags.checkOut;
  panel.allowInteraction = flags.interaction;
  panel.showStartScreen = flags.startScreen;
  return panel;
}

// A resource of the fixture's first tile, offering one of that tile's services (or none).
Resource resource(const QString& id, bool offered = true) {
  Service service;
  // The service id is what ties a resource to a tile. With "svc-other" the resource is loaded but
  // matches no tile, which the rows expect to end in noResources.
  service.id = offered ? QStringLiteral("svc-visit") : QStringLiteral("svc-other");
  Resource r;
  r.id = id;
  r.name = id;
  r.bookingOptions = {service};
  return r;
}

Resource withId(const QString& id) {
  Resource r;
  r.id = id;
  return r;
}

RootPage page(RootPageKind kind) {
  return RootPage{kind};
}

RootPage checkIn(const Resource& r, bool isCheckIn) {
  return RootPage{RootPageKind::checkIn, r, isCheckIn, false};
}

} // namespace

class RootPageTest : public QObject {
  Q_OBJECT
private Q_SLOTS:
  void everyRule_data() {
    QTest::addColumn<DisplayPanel>("panel");
    QTest::addColumn<QList<Resource>>("resources");
    QTest::addColumn<RootPageOptions>("options");
    QTest::addColumn<RootPage>("expected");
    const QList<Resource> none;
    const QList<Resource> one{resource("res-desk-1")};
    // The first id appears twice, so this list has three entries but two distinct ids.
    const QList<Resource> three{resource("res-desk-1"), resource("res-room-2"), resource("res-desk-1")};
    const RootPageOptions plain;
    const Flags all{.booking = true, .checkIn = true, .checkOut = true};

    QTest::newRow("no organization, whatever the flags")
        << panelWith({.organization = false, .checkIn = true}) << one << plain << page(RootPageKind::pairing);
    // Closed wins over missing resources: the tiles name none here, yet the page is outOfOrder and
    // not noResources.
    QTest::newRow("closed, even without tiles") << panelWith({.closed = true, .tilesNameResources = false})
                                                << none << plain << page(RootPageKind::outOfOrder);
    QTest::newRow("tiles name no resource") << panelWith({.tilesNameResources = false, .checkIn = true})
                                            << none << plain << page(RootPageKind::noResources);
    QTest::newRow("no loaded resource offers a tile's service")
        << panelWith({.checkIn = true}) << QList{resource("res-desk-1", false)} << plain
        << page(RootPageKind::noResources);
    // An empty list differs from a list without a match: with check-in allowed the page opens
    // anyway, carrying an empty id, while the row above gives noResources.
    QTest::newRow("resources not loaded yet do not count")
        << panelWith({.checkIn = true}) << none << plain << checkIn(withId(QString()), true);
    QTest::newRow("nothing allowed") << panelWith({}) << one << plain << page(RootPageKind::outOfService);
    // Without interaction the empty list does count, so the same check-in panel now ends in
    // noResources.
    QTest::newRow("scan only, nothing loaded") << panelWith({.checkIn = true, .interaction = false}) << none
                                               << plain << page(RootPageKind::noResources);
    // A panel that only scans skips the start screen, and its check-in page carries the loaded
    // resource itself, not one with an empty id.
    QTest::newRow("scan only, even with a start screen")
        << panelWith({.checkIn = true, .interaction = false, .startScreen = true}) << one << plain
        << checkIn(one.first(), true);
    Flags withStart = all;
    withStart.startScreen = true;
    QTest::newRow("all with a start screen")
        << panelWith(withStart) << one << plain << page(RootPageKind::welcome);
    // Same panel as the row above; skipping the start reveals the next page in line, the gateway
    // between check-in and check-out.
    QTest::newRow("all, start skipped") << panelWith(withStart) << one << RootPageOptions{.skipStart = true}
                                        << page(RootPageKind::checkInOutGateway);
    Flags anonymous = all;
    anonymous.anonymousBooking = true;
    QTest::newRow("all, both skipped, anonymous booking")
        << panelWith(anonymous) << one << RootPageOptions{.skipCheckInOutGateway = true, .skipStart = true}
        << page(RootPageKind::checkInWelcome);
    QTest::newRow("all, both skipped")
        << panelWith(all) << one << RootPageOptions{.skipCheckInOutGateway = true, .skipStart = true}
        << checkIn(withId("allow"), true);
    // The first boolean of the page tells check-in (true) from check-out (false).
    QTest::newRow("check-out only") << panelWith({.checkOut = true}) << one << plain
                                    << checkIn(withId(QString()), false);
    QTest::newRow("check-out only, gateway skipped")
        << panelWith({.checkOut = true}) << one << RootPageOptions{.skipCheckInOutGateway = true}
        << page(RootPageKind::checkInWelcome);
    QTest::newRow("check-in only") << panelWith({.checkIn = true}) << one << plain
                                   << checkIn(withId(QString()), true);
    QTest::newRow("booking, three resources")
        << panelWith({.booking = true}) << three << plain << page(RootPageKind::resourceSelection);
    QTest::newRow("booking, one resource")
        << panelWith({.booking = true}) << one << plain
        << RootPage{RootPageKind::serviceSelection, one.first(), true, false};
    // The same panel and resource as the row above, but a flow holder turns serviceSelection into
    // welcome, drops the resource and sets the last boolean.
    QTest::newRow("booking, one resource and a flow holder")
        << panelWith({.booking = true}) << one << RootPageOptions{.hasCheckInController = true}
        << RootPage{RootPageKind::welcome, std::nullopt, true, true};
    QTest::newRow("booking, one resource, a flow holder on the gateway")
        << panelWith({.booking = true}) << one
        << RootPageOptions{.hasCheckInController = true, .skipCheckInOutGateway = true}
        << RootPage{RootPageKind::checkInOutGateway, std::nullopt, true, true};
  }

  void everyRule() {
    QFETCH(DisplayPanel, panel);
    QFETCH(QList<Resource>, resources);
    QFETCH(RootPageOptions, options);
    QFETCH(RootPage, expected);
    QCOMPARE(decideRootPage(panel, resources, options), expected);
  }

  void noPanelIsThePairingPage() { QCOMPARE(decideRootPage(std::nullopt, {}), page(RootPageKind::pairing)); }
};

QTEST_APPLESS_MAIN(RootPageTest)
#include "root_page_test.moc"
