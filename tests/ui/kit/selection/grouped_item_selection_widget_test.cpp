/*
 * Drives a selection of rooms through its flat and its tabbed layout, its name search, its tabs
 * and a swipe by touch. Every test gets a fresh, visible widget from init() and fills it through
 * show(), which turns resources into selection items and builds one tile for each. Results are
 * read in two ways: as indexes into the given list, from shownItems(), and as titles of the tiles
 * that are visible, from shownTitles(). The second way works only while the widget is on screen.
 */
#include "core/domain/resource/resource.h"
#include "ui/kit/buttons/extended_button.h"
#include "ui/kit/inputs/labeled_text_field.h"
#include "ui/kit/selection/grouped_item_selection.h"
#include "ui/kit/selection/selection_tab_bar.h"
#include "ui/kit/selection/selection_tile.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QPointingDevice>
#include <QScrollArea>
#include <QTest>

namespace {

// The name doubles as the id, so rooms in one list need different names to have different ids.
// Without a group the category stays unset, which is how an ungrouped item is made.
Resource room(const QString& name, const std::optional<QString>& group = std::nullopt) {
  Resource resource;
  resource.id = name;
  resource.name = name;
  if (group) {
    resource.category = ResourceCategory{*group, *group, *group, *group, {}, {}, {}, {}};
  }
  return resource;
}

// Four items in A and two in B, enough for tabs. Only the names at indexes 0 and 1 contain "ro" in
// upper or lower case, and the search tests rely on that.
QList<Resource> twoGroups() {
  const QString a = QStringLiteral("A");
  const QString b = QStringLiteral("B");
  return {room(QStringLiteral("Room 1"), a), room(QStringLiteral("Great Room"), a),
          room(QStringLiteral("Desk"), a),   room(QStringLiteral("Hall"), a),
          room(QStringLiteral("Studio"), b), room(QStringLiteral("Loft"), b)};
}

} // namespace

class GroupedItemSelectionWidgetTest : public QObject {
  Q_OBJECT
private Q_SLOTS:
  // Runs before each test and each data row. The widget has to be exposed first, since the tests
  // click on it and ask for isVisible().
  void init() {
    selection_ = std::make_unique<GroupedItemSelection>();
    selection_->resize(800, 900);
    selection_->setTitle(QStringLiteral("Select your Room"));
    selection_->show();
    QVERIFY(QTest::qWaitForWindowExposed(selection_.get()));
  }

  void cleanup() { selection_.reset(); }

  void choosesItsLayout_data() {
    QTest::addColumn<QList<Resource>>("items");
    QTest::addColumn<QStringList>("tabs");
    QTest::addColumn<QList<bool>>("searchOnTab");
    QList<Resource> six;
    for (int i = 1; i <= 6; ++i) {
      six << room(QStringLiteral("Room %1").arg(i));
    }
    QTest::newRow("6 items, no groups") << six << QStringList{} << QList<bool>{false};
    // Two items in A, one in B and two without a group: groups alone do not bring tabs.
    const QList<Resource> five{room(QStringLiteral("Room 1"), QStringLiteral("A")),
                               room(QStringLiteral("Room 2"), QStringLiteral("A")),
                               room(QStringLiteral("Room 3"), QStringLiteral("B")),
                               room(QStringLiteral("Room 4")), room(QStringLiteral("Room 5"))};
    QTest::newRow("5 items in two groups") << five << QStringList{} << QList<bool>{false};
    // Search is offered on the first tab, with all six items, but not on A with four or B with
    // two.
    QTest::newRow("A with 4 and B with 2")
        << twoGroups() << QStringList{u"View all"_qs, u"A"_qs, u"B"_qs} << QList<bool>{true, false, false};
  }

  void choosesItsLayout() {
    QFETCH(QList<Resource>, items);
    QFETCH(QStringList, tabs);
    QFETCH(QList<bool>, searchOnTab);
    show(items);
    QCOMPARE(selection_->isTabbed(), !tabs.isEmpty());
    QCOMPARE(tabLabels(), tabs);
    // Whatever the layout, all items are shown at first.
    QCOMPARE(selection_->shownItems().size(), items.size());
    // The flat layouts have one entry too, so setCurrentTab(0) is also called where there are no
    // tabs.
    for (qsizetype tab = 0; tab < searchOnTab.size(); ++tab) {
      selection_->setCurrentTab(static_cast<int>(tab));
      QCOMPARE(selection_->offersSearch(), searchOnTab.at(tab));
      // Polled, because the button may appear or vanish a little after offersSearch() has changed.
      QTRY_COMPARE(selection_->searchToggle()->isVisible(), searchOnTab.at(tab));
    }
  }

  void theSearchFiltersByNameUntilClosed() {
    show(twoGroups());
    QTest::mouseClick(selection_->searchToggle(), Qt::LeftButton);
    QVERIFY(selection_->isSearching());
    // Typed in lower case to prove that case is ignored, and "Great Room" proves that a match
    // inside the name counts.
    QTest::keyClicks(selection_->searchField()->editor(), u"ro"_qs);
    QCOMPARE(selection_->shownItems(), (QList<int>{0, 1}));
    QCOMPARE(shownTitles(), (QStringList{u"Room 1"_qs, u"Great Room"_qs}));
    QTest::mouseClick(selection_->searchToggle(), Qt::LeftButton);
    QVERIFY(!selection_->isSearching());
    // Closing must clear both the filter text and the text in the field; otherwise the next search
    // would open with old input.
    QCOMPARE(selection_->searchText(), QString());
    QCOMPARE(selection_->searchField()->text(), QString());
    QCOMPARE(selection_->shownItems().size(), 6);
  }

  void aSidewaysSwipeChangesTheTabExceptWhileSearching_data() {
    QTest::addColumn<bool>("searching");
    QTest::addColumn<int>("tab");
    QTest::newRow("search closed") << false << 1;
    QTest::newRow("search open") << true << 0;
  }

  void aSidewaysSwipeChangesTheTabExceptWhileSearching() {
    QFETCH(bool, searching);
    QFETCH(int, tab);
    show(twoGroups());
    if (searching) {
      QTest::mouseClick(selection_->searchToggle(), Qt::LeftButton);
    }
    QWidget* tile = selection_->itemWidgets().at(2);
    int taps = 0;
    // The cast holds because show() builds nothing but SelectionTile objects, which are buttons.
    connect(static_cast<QAbstractButton*>(tile), &QAbstractButton::clicked, this, [&taps] { ++taps; });
    swipeLeft(tile);
    QCOMPARE(selection_->currentTab(), tab);
    // A swipe that began on a tile is no tap on it.
    QCOMPARE(taps, 0);
  }

  void newItemsReturnToTheFirstTabAndKeepTheSearch() {
    show(twoGroups());
    // B has two items and so no search, which makes the return to the first tab visible in
    // offersSearch() as well.
    QTest::mouseClick(selection_->tabBar()->tabs().at(2), Qt::LeftButton);
    QCOMPARE(selection_->currentTab(), 2);
    QVERIFY(!selection_->offersSearch());
    show(twoGroups());
    QCOMPARE(selection_->currentTab(), 0);
    QVERIFY(selection_->offersSearch());
    QTRY_VERIFY(selection_->searchToggle()->isVisible());

    QTest::mouseClick(selection_->searchToggle(), Qt::LeftButton);
    QTest::keyClicks(selection_->searchField()->editor(), u"ro"_qs);
    // The same list is set again while "ro" is typed. The filter has to be applied to the new
    // items, hence indexes 0 and 1 and not all six.
    show(twoGroups());
    QVERIFY(selection_->isSearching());
    QCOMPARE(selection_->searchText(), u"ro"_qs);
    QCOMPARE(selection_->shownItems(), (QList<int>{0, 1}));
  }

  void theHeadingIsNotShownOnPhones() {
    Look phone;
    phone.screen = ScreenClass::phone;
    selection_->setLook(phone);
    // isHidden() tells whether the heading itself was hidden, whatever the state of its parents.
    QVERIFY(selection_->heading()->isHidden());
    Look tablet;
    tablet.screen = ScreenClass::tablet;
    selection_->setLook(tablet);
    QVERIFY(!selection_->heading()->isHidden());
  }

private:
  void show(const QList<Resource>& items) {
    // The list is captured by value, so the builder can still be called after the caller's
    // temporary list is gone.
    selection_->setItems(selectionItemsOf(items), [items](int index) {
      auto* tile = new SelectionTile;
      tile->setTitle(items.at(index).name);
      // Tiles are tappable so that zero taps after a swipe says something about the swipe.
      tile->setTappable(true);
      return tile;
    });
  }

  QStringList tabLabels() const {
    QStringList labels;
    for (QAbstractButton* tab : selection_->tabBar()->tabs()) {
      labels << tab->text();
    }
    return labels;
  }

  QStringList shownTitles() const {
    QStringList titles;
    for (QWidget* widget : selection_->itemWidgets()) {
      // Tiles that are filtered out may still be in itemWidgets(), so visibility decides.
      if (widget->isVisible()) {
        titles << static_cast<SelectionTile*>(widget)->title();
      }
    }
    return titles;
  }

  // A finger drawn from right to left over the widget.
  void swipeLeft(QWidget* widget) {
    // One touch device is created on the first call and reused by later ones.
    static QPointingDevice* finger = QTest::createTouchDevice();
    QWidget* window = widget->window();
    // Touch points are given in window coordinates. The swipe starts 20 pixels inside the right
    // edge, at half height.
    const QPoint start = widget->mapTo(window, QPoint(widget->width() - 20, widget->height() / 2));
    QTest::touchEvent(window, finger).press(0, start, window);
    // Eight moves of 40 pixels make a drag of 320 in steps, as a finger would; the release is at
    // the last point. Each temporary sequence sends its event when it is destroyed, at the end of
    // its statement.
    for (int step = 1; step <= 8; ++step) {
      QTest::touchEvent(window, finger).move(0, start - QPoint(step * 40, 0), window);
    }
    QTest::touchEvent(window, finger).release(0, start - QPoint(320, 0), window);
    QCoreApplication::processEvents();
  }

  std::unique_ptr<GroupedItemSelection> selection_;
};

QTEST_MAIN(GroupedItemSelectionWidgetTest)
#include "grouped_item_selection_widget_test.moc"
