/*
 * Pins down the check-in state as a plain value: what a fresh one holds, which fields count when
 * two are compared, and that its services come from its resource. Equality matters because a field
 * left out of it can change without the state counting as new.
 */
#include "state/check_in/check_in_state.h"

#include "support/json_fixture.h"

#include <QTest>

using namespace Qt::StringLiterals;

class CheckInStateTest : public QObject {
  Q_OBJECT
private:
  // Shared by the tests, so a test that needs another resource changes a copy.
  Resource resource_ = Resource::fromJson(
      loadJsonFixtureArray(u"core/domain/resource/fixtures/resources.json"_s).at(0).toObject());

private Q_SLOTS:
  void startsEmptyForItsResource() {
    const CheckInState state = CheckInState::initial(resource_);
    QCOMPARE(state.status, StateStatus::initial);
    QCOMPARE(state.resource, resource_);
    QVERIFY(state.result.isEmpty());
    QVERIFY(!state.booking && !state.errors && !state.email);
    QVERIFY(state == CheckInState::initial(resource_));
  }

  // The order travels with the state but never makes it a new one.
  void leavesTheOrderOutOfEquality() {
    CheckInState withOrder = CheckInState::success(CheckInState::initial(resource_));
    // Set on one side only, so the comparison below would fail if the order counted.
    withOrder.order = OrderModel::fromJson(loadJsonFixture(u"core/domain/order/fixtures/order.json"_s));
    QVERIFY(withOrder == CheckInState::success(CheckInState::initial(resource_)));
  }

  void comparesEveryOtherField() {
    const CheckInState base = CheckInState::initial(resource_);
    CheckInState changed = base;
    changed.result.insert(u"a"_s, 1);
    QVERIFY(!(changed == base));
    // Back to the base, so that the next comparison differs in a single field.
    changed = base;
    changed.customerParams = CheckoutCustomerParams{u"Ada"_s, std::nullopt};
    QVERIFY(!(changed == base));
    // An empty error list and a list with one error are different failures.
    QVERIFY(!(CheckInState::failure(base, {}) ==
              CheckInState::failure(base, {ErrorModel::local(ErrorType::generalError)})));
    QVERIFY(!(CheckInState::loading(base) == CheckInState::success(base)));
  }

  void offersWhatTheResourceOffers() {
    QCOMPARE(CheckInState::initial(resource_).getServices({}), resource_.getServices({}));
    Resource bare = resource_;
    // Without booking options the resource has no services, and the state must report the same.
    bare.bookingOptions.clear();
    QCOMPARE(CheckInState::initial(bare).getServices({}), QList<Service>{});
  }
};

QTEST_APPLESS_MAIN(CheckInStateTest)
#include "check_in_state_test.moc"
