/*
 * A resource's services are filtered by the display tiles: hidden ones are dropped, and the first
 * tile for that resource may narrow the rest to those it names. The builders make one fixed room
 * with id "12" and vary the tiles around it, and results are compared as id lists so that order
 * and duplicates count.
 */
#include "core/domain/display_panel/display_item.h"
#include "core/domain/resource/resource.h"

#include <QTest>

namespace {
Service service(const QString& id, bool hidden = false) {
  Service s;
  s.id = id;
  s.hidden = hidden;
  return s;
}

Resource room() {
  Resource r;
  r.id = "12";
  r.name = "Meeting room";
  // The ids are deliberately out of numeric order, with 5 after 7 and the hidden 9 between them,
  // so sorted output would not pass for the resource's own order.
  r.bookingOptions = {service("3"), service("7"), service("9", true), service("5")};
  return r;
}

// Both arguments are optional, because a tile without service ids and a tile with an empty list
// are separate inputs, even though both end up offering everything visible.
DisplayItem tile(std::optional<QString> resourceId, std::optional<QStringList> serviceIds) {
  DisplayItem t;
  t.id = "tile";
  t.resourceId = std::move(resourceId);
  t.serviceIds = std::move(serviceIds);
  return t;
}

QStringList idsOf(const QList<Service>& services) {
  QStringList ids;
  for (const auto& s : services) {
    ids.append(s.id);
  }
  return ids;
}
} // namespace

Q_DECLARE_METATYPE(QList<DisplayItem>)

class ResourceServicesTest : public QObject {
  Q_OBJECT
private Q_SLOTS:
  void offersTheVisibleServicesOfItsTile_data() {
    QTest::addColumn<QList<DisplayItem>>("tiles");
    QTest::addColumn<QStringList>("expected");
    const QStringList allVisible{"3", "7", "5"};
    QTest::newRow("no tiles") << QList<DisplayItem>{} << allVisible;
    QTest::newRow("only another resource's tile")
        << QList<DisplayItem>{tile("13", QStringList{"3"})} << allVisible;
    QTest::newRow("a tile without a resource never matches")
        << QList<DisplayItem>{tile(std::nullopt, QStringList{"3"})} << allVisible;
    QTest::newRow("tile names no services") << QList<DisplayItem>{tile("12", std::nullopt)} << allVisible;
    QTest::newRow("tile names an empty list") << QList<DisplayItem>{tile("12", QStringList{})} << allVisible;
    // The tile acts as a filter over the room's list: 7, 3, 7 gives 3, 7, in the room's order and
    // without the repeat.
    QTest::newRow("the resource's order, not the tile's")
        << QList<DisplayItem>{tile("12", QStringList{"7", "3", "7"})} << QStringList{"3", "7"};
    QTest::newRow("hidden even when named")
        << QList<DisplayItem>{tile("12", QStringList{"9", "5"})} << QStringList{"5"};
    // A list that is not empty but matches nothing offers nothing. It must not fall back to all
    // services as an empty list does.
    QTest::newRow("names only unknown services")
        << QList<DisplayItem>{tile("12", QStringList{"1"})} << QStringList{};
    // The tile for 13 is passed over, the first tile for 12 allows only 5, and the later tile's 3
    // is not merged in.
    QTest::newRow("the first tile for the resource decides")
        << QList<DisplayItem>{tile("13", QStringList{"3"}), tile("12", QStringList{"5"}),
                              tile("12", QStringList{"3"})}
        << QStringList{"5"};
  }

  void offersTheVisibleServicesOfItsTile() {
    QFETCH(QList<DisplayItem>, tiles);
    QFETCH(QStringList, expected);
    QCOMPARE(idsOf(room().getServices(tiles)), expected);
  }
};

QTEST_APPLESS_MAIN(ResourceServicesTest)
#include "resource_services_test.moc"
