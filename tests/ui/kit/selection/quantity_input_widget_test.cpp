/*
 * Checks a counter with a minus and a plus button whose real count belongs to an owner. The owner
 * sets count and maximum through setQuantity(); a press changes the shown number at once and emits
 * changed() with the action, not the new number. A later setQuantity() then confirms or overrules
 * what is shown.
 */
#include "ui/kit/buttons/extended_button.h"
#include "ui/kit/selection/quantity_input.h"

#include <QLabel>
#include <QSignalSpy>
#include <QTest>

// Lets the spy's recorded argument be read back as this enum.
Q_DECLARE_METATYPE(QuantityInputAction)

class QuantityInputWidgetTest : public QObject {
  Q_OBJECT
private Q_SLOTS:
  void showsTheCountWithinItsBounds_data() {
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("max");
    QTest::addColumn<bool>("minus");
    QTest::addColumn<bool>("plus");
    QTest::newRow("0 of 0") << 0 << 0 << false << false;
    QTest::newRow("0 of 3") << 0 << 3 << false << true;
    QTest::newRow("3 of 3") << 3 << 3 << true << false;
    // A count above the maximum is shown as it is, not cut to 3. Plus is off, while minus stays on
    // so the user can come down.
    QTest::newRow("4 of 3, the maximum lowered") << 4 << 3 << true << false;
  }

  void showsTheCountWithinItsBounds() {
    QFETCH(int, value);
    QFETCH(int, max);
    QuantityInput input;
    input.setQuantity(value, max);
    QCOMPARE(shownNumber(input), QString::number(value));
    QFETCH(bool, minus);
    QFETCH(bool, plus);
    QCOMPARE(input.minusButton()->isEnabled(), minus);
    QCOMPARE(input.plusButton()->isEnabled(), plus);
  }

  void aPressShowsTheNewCountAtOnceAndTellsTheOwner_data() {
    QTest::addColumn<bool>("plus");
    QTest::addColumn<int>("shown");
    QTest::addColumn<bool>("minusAfter");
    QTest::addColumn<bool>("plusAfter");
    // 2 + 1 reaches the maximum of 3, so plus must switch off without waiting for the owner.
    QTest::newRow("plus at 2 of 3") << true << 3 << true << false;
    QTest::newRow("minus at 2 of 3") << false << 1 << true << true;
  }

  void aPressShowsTheNewCountAtOnceAndTellsTheOwner() {
    QFETCH(bool, plus);
    QuantityInput input;
    input.setQuantity(2, 3);
    input.resize(input.sizeHint());
    input.show();
    QVERIFY(QTest::qWaitForWindowExposed(&input));
    // Created after setQuantity(), so only the press is counted.
    QSignalSpy changes(&input, &QuantityInput::changed);
    QTest::mouseClick(plus ? input.plusButton() : input.minusButton(), Qt::LeftButton);
    QFETCH(int, shown);
    QFETCH(bool, minusAfter);
    QFETCH(bool, plusAfter);
    QCOMPARE(shownNumber(input), QString::number(shown));
    QCOMPARE(input.minusButton()->isEnabled(), minusAfter);
    QCOMPARE(input.plusButton()->isEnabled(), plusAfter);
    QCOMPARE(changes.size(), 1);
    QCOMPARE(changes.first().first().value<QuantityInputAction>(),
             plus ? QuantityInputAction::increment : QuantityInputAction::decrement);
  }

  void theOwnersCountWinsOverTheShownOne() {
    QuantityInput input;
    input.setQuantity(1, 3);
    input.show();
    QVERIFY(QTest::qWaitForWindowExposed(&input));
    QTest::mouseClick(input.plusButton(), Qt::LeftButton);
    QCOMPARE(shownNumber(input), QStringLiteral("2"));
    // These are the same numbers the owner gave before. The call must still redraw, because the
    // press has moved the shown number to 2; skipping it as unchanged would leave 2 standing.
    input.setQuantity(1, 3);
    QCOMPARE(shownNumber(input), QStringLiteral("1"));
    QCOMPARE(input.value(), 1);
  }

private:
  // Finds the number as the only label anywhere below the input. With a second label the result is
  // empty and the comparisons fail, rather than reading the wrong one.
  static QString shownNumber(const QuantityInput& input) {
    const QList<QLabel*> labels = input.findChildren<QLabel*>();
    return labels.size() == 1 ? labels.first()->text() : QString();
  }
};

QTEST_MAIN(QuantityInputWidgetTest)
#include "quantity_input_widget_test.moc"
