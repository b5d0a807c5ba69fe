/*
 * Checks how a list of items is split into tabs. The first tab has no group and holds every item
 * in its given order; after it comes one tab per distinct group, in the order the groups first
 * turn up. Services are grouped by their service group and resources by their category.
 */
#include "core/domain/grouping/grouping.h"
#include "core/domain/resource/resource.h"
#include "core/domain/service/service.h"

#include <QTest>

namespace {
Service service(const QString& id, std::optional<ServiceGroup> group = std::nullopt) {
  Service s;
  s.id = id;
  s.group = std::move(group);
  return s;
}

const ServiceGroup kRentalsA{"1", "Rentals"};
const ServiceGroup kRentalsRenamed{"1", "Hire"};
const ServiceGroup kDrinks{"2", "Drinks"};

using Tabs = QList<GroupedItems<Service>>;
} // namespace

Q_DECLARE_METATYPE(QList<Service>)
Q_DECLARE_METATYPE(Tabs)

class GroupingExtTest : public QObject {
  Q_OBJECT
private Q_SLOTS:
  void groupsInOrderOfFirstAppearance_data() {
    QTest::addColumn<QList<Service>>("items");
    QTest::addColumn<Tabs>("expected");
    const Service ungrouped = service("u");
    const Service a1 = service("a1", kRentalsA);
    const Service a2 = service("a2", kRentalsRenamed);
    const Service d1 = service("d1", kDrinks);

    // Even an empty list gives one tab, the one without a group.
    QTest::newRow("empty") << QList<Service>{} << Tabs{{std::nullopt, {}}};
    QTest::newRow("no groups") << QList<Service>{ungrouped} << Tabs{{std::nullopt, {ungrouped}}};
    // The ungrouped item appears in the first tab only, while grouped ones appear twice.
    QTest::newRow("two grouped, one not") << QList<Service>{a1, ungrouped, service("a3", kRentalsA)}
                                          << Tabs{{std::nullopt, {a1, ungrouped, service("a3", kRentalsA)}},
                                                  {kRentalsA, {a1, service("a3", kRentalsA)}}};
    // Group identity is the id: Rentals and Hire both have id 1, so they share a tab, and it takes
    // the group of a1, the first item.
    QTest::newRow("same id, other name, one group named by the first")
        << QList<Service>{a1, a2} << Tabs{{std::nullopt, {a1, a2}}, {kRentalsA, {a1, a2}}};
    QTest::newRow("first appearance decides the order")
        << QList<Service>{d1, a1, service("d2", kDrinks)}
        << Tabs{{std::nullopt, {d1, a1, service("d2", kDrinks)}},
                {kDrinks, {d1, service("d2", kDrinks)}},
                {kRentalsA, {a1}}};
  }

  void groupsInOrderOfFirstAppearance() {
    QFETCH(QList<Service>, items);
    QFETCH(Tabs, expected);
    QCOMPARE(group(items), expected);
  }

  void groupsResourcesByCategory() {
    const ResourceCategory rooms{"8", "rooms", "Room", "Rooms", {}, {}, {}, {}};
    Resource room;
    room.name = "Meeting room";
    room.category = rooms;
    Resource desk;
    desk.name = "Desk";
    const auto tabs = group(QList<Resource>{desk, room});
    // The desk has no category and adds no tab of its own, which leaves one tab for everything and
    // one for rooms.
    QCOMPARE(tabs.size(), 2);
    QCOMPARE(tabs.at(1).group, rooms);
    QCOMPARE(tabs.at(1).items, QList<Resource>{room});
  }
};

QTEST_APPLESS_MAIN(GroupingExtTest)
#include "grouping_test.moc"
