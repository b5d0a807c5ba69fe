/*
 * These tests drive a Navigator through pushes, pops, replacements and removals, and check the
 * stack that remains, the signals sent on the way and the results that awaiting callers get. The
 * routes are labels built from a bare name, so a stack can be compared as a list of names with the
 * first route in front. Each test makes a Navigator of its own, so no state passes from one to the
 * next. Where visibility matters the navigator is shown first, because a child widget does not
 * count as visible until its parents are. Removed pages go by deferred deletion, which some tests
 * run by hand to see both the state before and the state after.
 */
#include "ui/app/navigator.h"

#include "support/route_names.h"
#include "support/run_task.h"

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

namespace {

// The builder captures the name by value: it may run after this call has returned, when a
// reference to the argument would dangle. Each run makes a new label.
PageRoute routeNamed(const QString& name, RouteKind kind = RouteKind::page) {
  return PageRoute{name, [name] { return new QLabel(name); }, kind};
}

} // namespace

// Test data columns hold their values as QVariant, so a type needs this declaration before
// addColumn and QFETCH can use it. The macro specialises a Qt template and has to stand outside
// the anonymous namespace.
Q_DECLARE_METATYPE(PageRoute)

class NavigatorWidgetTest : public QObject {
  Q_OBJECT
private Q_SLOTS:
  void aRouteShowsThePageOfItsNameAndMode_data() {
    QTest::addColumn<PageRoute>("pushed");
    QTest::addColumn<PageRoute>("asked");
    QTest::addColumn<bool>("shows");
    // Starts from the plain route and changes the mode alone, so a row with a mode differs from
    // one without in nothing else.
    const auto moded = [](const QString& name, const QString& mode) {
      PageRoute route = routeNamed(name);
      route.mode = mode;
      return route;
    };
    QTest::newRow("same name, no mode") << routeNamed("A") << routeNamed("A") << true;
    QTest::newRow("same name and mode") << moded("A", "in") << moded("A", "in") << true;
    QTest::newRow("same name, other mode") << moded("A", "in") << moded("A", "out") << false;
    // No mode is a value of its own and not a wildcard: a page pushed with "in" does not answer to
    // a route that names no mode.
    QTest::newRow("a mode against none") << moded("A", "in") << routeNamed("A") << false;
    QTest::newRow("other name, same mode") << moded("A", "in") << moded("B", "in") << false;
  }
  void aRouteShowsThePageOfItsNameAndMode() {
    QFETCH(PageRoute, pushed);
    QFETCH(PageRoute, asked);
    QFETCH(bool, shows);
    Navigator navigator;
    navigator.push(routeNamed("/"));
    QWidget* page = navigator.push(pushed);
    QCOMPARE(navigator.shows(page, asked), shows);
    // A replaced route keeps the mode of its replacement.
    QWidget* replacement = navigator.replaceTopPage(pushed);
    QCOMPARE(navigator.shows(replacement, asked), shows);
    // Null is a permitted argument and matches no route, whatever is asked.
    QVERIFY(!navigator.shows(nullptr, asked));
  }

  void everyOperationLeavesTheExpectedStack() {
    Navigator navigator;
    navigator.resize(400, 300);
    navigator.show();
    navigator.push(routeNamed("/"));
    navigator.push(routeNamed("A"));
    navigator.push(routeNamed("B"));
    QCOMPARE(navigator.depth(), 3);
    QCOMPARE(navigator.topName(), QStringLiteral("B"));

    // A replacement swaps the top in place, so the depth stays at three: /, A, B becomes /, A, C.
    navigator.replaceTop(routeNamed("C"));
    QCOMPARE(routeNames(navigator), (QStringList{"/", "A", "C"}));
    navigator.pop();
    QCOMPARE(navigator.topName(), QStringLiteral("A"));
    navigator.push(routeNamed("D"));
    // The named route itself stays: from /, A, D only D is taken off.
    navigator.popUntil("A");
    QCOMPARE(routeNames(navigator), (QStringList{"/", "A"}));
    // Clears down to the first route before the new one lands on it, so A goes as well and /, A
    // becomes /, E.
    navigator.pushAndRemoveUntilFirst(routeNamed("E"));
    QCOMPARE(routeNames(navigator), (QStringList{"/", "E"}));
    navigator.push(routeNamed("F"));
    navigator.popToFirst();
    QCOMPARE(routeNames(navigator), QStringList{"/"});
    QVERIFY(navigator.contains("/"));
    QVERIFY(!navigator.contains("E"));
  }

  void popUntilANameNotInTheStackKeepsTheFirstRoute() {
    Navigator navigator;
    navigator.push(routeNamed("/"));
    navigator.push(routeNamed("A"));
    navigator.popUntil("Missing");
    QCOMPARE(routeNames(navigator), QStringList{"/"});
    // The second call starts with the first route alone and still leaves it, so a wrong name
    // cannot empty the stack.
    navigator.popUntil("Missing");
    QCOMPARE(navigator.depth(), 1);
  }

  // Going home ends what the visitor did above the first route; a step back does not, also one back
  // to the first route by its name.
  void aReturnToTheFirstRouteIsToldOnce_data() {
    QTest::addColumn<QString>("operation");
    // How many routes are pushed before the operation; the next column is how many times the
    // return signal must come.
    QTest::addColumn<int>("depth");
    QTest::addColumn<int>("told");
    QTest::newRow("pop to first from two pages up") << "popToFirst" << 3 << 1;
    QTest::newRow("pop to first from one page up") << "popToFirst" << 2 << 1;
    // With nothing above the first route there is nothing to return from, so the signal stays
    // away.
    QTest::newRow("pop to first on the first route") << "popToFirst" << 1 << 0;
    // No route stops the popping, so it ends at the first one and counts as a return, just as
    // popToFirst does.
    QTest::newRow("pop until a missing name") << "popUntilMissing" << 3 << 1;
    QTest::newRow("pop until a page above the first") << "popUntilA" << 3 << 0;
    QTest::newRow("pop until the first route by its name") << "popUntilFirst" << 3 << 0;
    QTest::newRow("one pop down to the first route") << "pop" << 2 << 0;
    QTest::newRow("removing the page above the first") << "remove" << 2 << 0;
    // B and A are removed, but a new page takes their place in the same step, so the first route
    // is not where this ends.
    QTest::newRow("push and remove until first") << "pushAndRemoveUntilFirst" << 3 << 0;
    QTest::newRow("replacing the top") << "replaceTop" << 2 << 0;
  }
  void aReturnToTheFirstRouteIsToldOnce() {
    QFETCH(QString, operation);
    QFETCH(int, depth);
    QFETCH(int, told);
    Navigator navigator;
    // A row takes the first routes of this list, so depth may be three at most: a depth of 2 gives
    // /, A.
    const QStringList stack{"/", "A", "B"};
    for (int i = 0; i < depth; ++i) {
      navigator.push(routeNamed(stack.at(i)));
    }
    // Made after the pushes, so that it counts what the operation itself sends.
    QSignalSpy returned(&navigator, &Navigator::returnedToFirstRoute);
    QStringList order;
    // Both handlers write into one list, because two separate spies would give the counts but not
    // which signal came first.
    connect(&navigator, &Navigator::routeUncovered, &navigator, [&order] { order.append("uncovered"); });
    connect(&navigator, &Navigator::returnedToFirstRoute, &navigator, [&order] { order.append("returned"); });
    if (operation == "popToFirst") {
      navigator.popToFirst();
    } else if (operation == "popUntilMissing") {
      navigator.popUntil("Missing");
    } else if (operation == "popUntilA") {
      navigator.popUntil("A");
    } else if (operation == "popUntilFirst") {
      navigator.popUntil("/");
    } else if (operation == "pop") {
      navigator.pop();
    } else if (operation == "remove") {
      navigator.remove(navigator.top());
    } else if (operation == "pushAndRemoveUntilFirst") {
      navigator.pushAndRemoveUntilFirst(routeNamed("C"));
    } else if (operation == "replaceTop") {
      navigator.replaceTop(routeNamed("C"));
    }
    QCOMPARE(returned.size(), told);
    if (told > 0) {
      // The exact list also shows that the uncovering is told once, even when two pages were
      // popped: from /, A, B one "uncovered" comes and not two.
      QCOMPARE(order, (QStringList{"uncovered", "returned"}));
    }
  }

  void removedRoutesAreDeletedLater() {
    Navigator navigator;
    navigator.push(routeNamed("/"));
    // The QPointer turns null when the widget is destroyed, which lets the test tell a page that
    // is hidden from one that is gone.
    QPointer<QWidget> page = navigator.push(routeNamed("A"));
    navigator.pop();
    QVERIFY(page);
    QVERIFY(!page->isVisible());
    // Handles the pending deletions at once for all objects. Until then the popped page lives on,
    // hidden, so code still running in it does not lose its object.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!page);
  }

  void coveredAndUncoveredForEveryKindOfRoute_data() {
    QTest::addColumn<RouteKind>("kind");
    QTest::newRow("page") << RouteKind::page;
    QTest::newRow("overlay") << RouteKind::overlay;
    QTest::newRow("dialog") << RouteKind::dialog;
  }

  void coveredAndUncoveredForEveryKindOfRoute() {
    QFETCH(RouteKind, kind);
    Navigator navigator;
    navigator.resize(400, 300);
    navigator.show();
    QWidget* page = navigator.push(routeNamed("/"));
    QSignalSpy covered(&navigator, &Navigator::routeCovered);
    QSignalSpy uncovered(&navigator, &Navigator::routeUncovered);
    QWidget* above = navigator.push(routeNamed("Above", kind));
    QCOMPARE(covered.size(), 1);
    // The spy keeps each emission as a list of variants: the outer first() is the emission, the
    // inner one its first argument, the widget that got covered.
    QCOMPARE(covered.first().first().value<QWidget*>(), page);
    // An overlay or a dialog lies over the page, which stays visible; a page hides it.
    QCOMPARE(page->isVisible(), kind != RouteKind::page);
    QVERIFY(above->isVisible());

    // Removes by widget and not by position, and must uncover the page below just as a pop from
    // the top would.
    navigator.remove(above);
    QCOMPARE(uncovered.size(), 1);
    QCOMPARE(uncovered.first().first().value<QWidget*>(), page);
    QVERIFY(page->isVisible());
  }

  void aReplacedTopIsNeitherCoveredNorUncovered() {
    Navigator navigator;
    navigator.push(routeNamed("/"));
    QSignalSpy covered(&navigator, &Navigator::routeCovered);
    QSignalSpy uncovered(&navigator, &Navigator::routeUncovered);
    // The replaced route is also the first one, so the stack holds one route before and after, and
    // neither signal has a page to report.
    navigator.replaceTop(routeNamed("A"));
    QCOMPARE(covered.size(), 0);
    QCOMPARE(uncovered.size(), 0);
  }

  void aPageReplacesItselfFromItsOwnButton() {
    Navigator navigator;
    navigator.resize(400, 300);
    navigator.show();
    auto* button = new QPushButton("go");
    navigator.push(button, "Self");
    // The replacement runs inside the clicked signal of the very button that is the page. Were the
    // button deleted on the spot, its own mouse handling would return into a destroyed object.
    QObject::connect(button, &QPushButton::clicked, button,
                     [&navigator, button] { navigator.replace(button, routeNamed("Next")); });
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(navigator.topName(), QStringLiteral("Next"));
    // Now the old button is really destroyed, and its end must not take a second route off the
    // stack.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(navigator.depth(), 1);
  }

  void replacingARouteThatLeftDoesNothing() {
    Navigator navigator;
    navigator.push(routeNamed("/"));
    QWidget* gone = navigator.push(routeNamed("A"));
    navigator.pop();
    // The popped page still exists here, as its deletion waits for the event loop, so the pointer
    // is valid. The navigator has to notice that it is no longer in the stack, and answers null
    // without building a replacement into it.
    QCOMPARE(navigator.replace(gone, routeNamed("B")), nullptr);
    QCOMPARE(routeNames(navigator), QStringList{"/"});
  }

  void routeOfFindsTheRouteOfANestedWidget() {
    Navigator navigator;
    QWidget* page = navigator.push(new QWidget, "Page");
    // The label sits two levels below the page, so looking at the direct parent is not enough: the
    // search has to climb to the route.
    auto* inner = new QLabel(new QWidget(page));
    QCOMPARE(navigator.routeOf(inner), page);
    QLabel stranger;
    QCOMPARE(navigator.routeOf(&stranger), nullptr);
  }

  void replacingTheTopPageClosesWhatLiesOverItWithoutAnAnswer() {
    Navigator navigator;
    navigator.push(routeNamed("/"));
    navigator.push(routeNamed("A"));
    // The top page is the highest route of kind page. Overlays and dialogs pushed later do not
    // change the answer, as the second check below shows.
    QCOMPARE(navigator.nameOf(navigator.topPage()), QStringLiteral("A"));
    navigator.push(routeNamed("Overlay", RouteKind::overlay));
    auto answer = navigator.pushForResult<int>(new QWidget, QStringLiteral("Dialog"), RouteKind::dialog);
    QCOMPARE(navigator.nameOf(navigator.topPage()), QStringLiteral("A"));
    // Queued on the event loop, so that the replacement happens while the answer is being awaited
    // and not before.
    QTimer::singleShot(0, &navigator, [&navigator] { navigator.replaceTopPage(routeNamed("B")); });
    // Closing the dialog from below must finish the wait with no value, or the awaiting code would
    // hang. The stack goes from /, A, Overlay, Dialog to /, B.
    QCOMPARE(runTask(std::move(answer)), std::nullopt);
    QCOMPARE(routeNames(navigator), (QStringList{"/", "B"}));
  }

  void anAwaitedRouteGivesItsResultOrNone() {
    Navigator navigator;
    navigator.push(routeNamed("/"));
    auto* dialog = new QWidget;
    auto answer = navigator.pushForResult<int>(dialog, QString(), RouteKind::dialog);
    // The second argument of remove is what the awaiting side receives, here 42 as the int that
    // pushForResult was asked for.
    QTimer::singleShot(0, &navigator, [&navigator, dialog] { navigator.remove(dialog, 42); });
    QCOMPARE(runTask(std::move(answer)), std::optional<int>(42));

    auto* dismissed = new QWidget;
    auto none = navigator.pushForResult<int>(dismissed, QString(), RouteKind::overlay);
    // A pop carries no result, so the wait ends with an empty optional, which the caller can tell
    // from a real answer such as 0.
    QTimer::singleShot(0, &navigator, [&navigator] { navigator.pop(); });
    QCOMPARE(runTask(std::move(none)), std::nullopt);
  }
};

// The test class is defined in this source and not in a header, so the moc output has to be
// included here, after the class, for its meta-object to be compiled.
QTEST_MAIN(NavigatorWidgetTest)
#include "navigator_widget_test.moc"
