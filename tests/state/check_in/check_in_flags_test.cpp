/*
 * Checks two decisions taken without any network: which flags follow from panel, loaded resources,
 * chosen resource id and kind of input, and when a failed state offers a booking on the spot. Both
 * are table tests whose rows mostly differ in one input from a neighbour, so a failing row points
 * at the rule it covers. The resources carry only an id, and the ids "12", "42" and "77" tie them
 * to the tiles of the sample panel.
 */
#include "state/check_in/check_in_flags.h"
#include "state/check_in/check_in_state.h"

#include <QTest>

using namespace Qt::StringLiterals;

// Both enums are used as table columns, which QTest stores in a QVariant.
Q_DECLARE_METATYPE(CheckInInput)
Q_DECLARE_METATYPE(ErrorType)

namespace {

Resource resourceWithId(const QString& id) {
  Resource resource;
  resource.id = id;
  return resource;
}

// Tiles for "12" (bookable) and "42" (not), and a secondary tile for "77" that is.
DisplayPanel panelWithTiles() {
  DisplayPanel panel;
  // Both switches are on, so the test can tell flags taken from the panel from flags that stay off
  // when there is no panel.
  panel.allowCheckIn = true;
  panel.checkInAll = true;
  panel.widgets = {DisplayItem{u"w1"_s, u"12"_s, std::nullopt, std::nullopt, true},
                   DisplayItem{u"w2"_s, u"42"_s, std::nullopt, std::nullopt, false}};
  panel.secondaryWidgets = {DisplayItem{u"w3"_s, u"77"_s, std::nullopt, std::nullopt, true}};
  return panel;
}

} // namespace

class CheckInFlagsTest : public QObject {
  Q_OBJECT
private Q_SLOTS:
  // A booking starts only for a real resource with a bookable main tile; a visitor of a scanned code
  // is handed over to the resource choice unless exactly one resource is loaded.
  void flagsFollowThePanelTheResourceAndTheInput_data() {
    QTest::addColumn<bool>("withPanel");
    QTest::addColumn<QString>("resourceId");
    // The number of loaded resources, cut from the list 12, 42: 0 gives none, 1 gives 12, 2 gives
    // both.
    QTest::addColumn<int>("loaded");
    QTest::addColumn<CheckInInput>("input");
    QTest::addColumn<bool>("bookableTile");
    QTest::addColumn<bool>("handsOver");
    const auto code = CheckInInput::scannedCode;
    const auto email = CheckInInput::typedEmail;
    QTest::newRow("bookable tile, one resource") << true << u"12"_s << 1 << code << true << false;
    // Only 12 is loaded in this row and the next, so the bookable flag comes from the panel's main
    // tiles and not from the loaded list.
    QTest::newRow("tile not bookable") << true << u"42"_s << 1 << code << false << false;
    QTest::newRow("only a secondary tile") << true << u"77"_s << 1 << code << false << false;
    QTest::newRow("check-in only placeholder") << true << QString() << 1 << code << false << false;
    QTest::newRow("booking placeholder") << true << u"allow"_s << 1 << code << false << false;
    QTest::newRow("code, several resources") << true << u"12"_s << 2 << code << true << true;
    // No resource counts like several: a scanned code is handed over whenever the count is not
    // exactly one.
    QTest::newRow("code, no resource") << true << u"12"_s << 0 << code << true << true;
    // The same input as a typed address is not handed over, however the count stands.
    QTest::newRow("address, several resources") << true << u"12"_s << 2 << email << true << false;
    // Without a panel no tile can be bookable, yet the hand-over still holds, as it depends on the
    // input and the count.
    QTest::newRow("no panel") << false << u"12"_s << 2 << code << false << true;
  }

  void flagsFollowThePanelTheResourceAndTheInput() {
    QFETCH(bool, withPanel);
    QFETCH(QString, resourceId);
    QFETCH(int, loaded);
    QFETCH(CheckInInput, input);
    QFETCH(bool, bookableTile);
    QFETCH(bool, handsOver);
    const QList<Resource> resources =
        QList<Resource>{resourceWithId(u"12"_s), resourceWithId(u"42"_s)}.mid(0, loaded);
    const std::optional<DisplayPanel> panel = withPanel ? std::optional(panelWithTiles()) : std::nullopt;

    const CheckInFlags flags = CheckInFlags::of(panel, resources, resourceId, false, input);

    QCOMPARE(flags.hasBookableTile, bookableTile);
    QCOMPARE(flags.handsOverBooking, handsOver);
    QCOMPARE(flags.resources, resources);
    QCOMPARE(flags.allowCheckIn, withPanel);
    QCOMPARE(flags.checkInAll, withPanel);
    // The sample panel sets neither permission, so neither may appear in the flags.
    QVERIFY(!flags.isCheckIn && !flags.allowCheckout && !flags.allowOffSchedule);
  }

  // Only a visitor unknown by address on the booking terminal's flow books on the spot.
  void anUnknownVisitorBooksOnTheSpotOnlyOnTheBookingTerminal_data() {
    QTest::addColumn<QString>("resourceId");
    QTest::addColumn<ErrorType>("error");
    QTest::addColumn<bool>("offered");
    // The following rows change one condition each: first the resource id, then the error.
    QTest::newRow("booking terminal") << u"allow"_s << ErrorType::noEmailRegistration << true;
    QTest::newRow("check-in only") << QString() << ErrorType::noEmailRegistration << false;
    QTest::newRow("a resource's page") << u"12"_s << ErrorType::noEmailRegistration << false;
    QTest::newRow("another error") << u"allow"_s << ErrorType::checkInNotAllowed << false;
  }

  void anUnknownVisitorBooksOnTheSpotOnlyOnTheBookingTerminal() {
    QFETCH(QString, resourceId);
    QFETCH(ErrorType, error);
    QFETCH(bool, offered);
    // The deciding error stands second, behind a general one, so the whole list has to be searched
    // and not just its first entry.
    const CheckInState state =
        CheckInState::failure(CheckInState::initial(resourceWithId(resourceId)),
                              {ErrorModel::local(ErrorType::generalError), ErrorModel::local(error)});
    QCOMPARE(state.offersBookingOnTheSpot(), offered);
    // Even on the booking terminal a state without that error offers nothing.
    QVERIFY(
        !CheckInState::success(CheckInState::initial(resourceWithId(u"allow"_s))).offersBookingOnTheSpot());
  }
};

QTEST_GUILESS_MAIN(CheckInFlagsTest)
#include "check_in_flags_test.moc"
