/*
 * Checks a labelled switch whose value belongs to its owner. A tap on the track or the label only
 * emits toggleRequested() with the wanted value; the knob starts to slide when the owner answers
 * with setValue(). Sizes depend on the screen class given at construction, and knobPosition() runs
 * from 0.0 for off to 1.0 for on.
 */
#include "ui/kit/signature/custom_switch.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>

namespace {

// A default look with only the screen class replaced.
Look lookOn(std::optional<ScreenClass> screen) {
  Look look;
  look.screen = screen;
  return look;
}

} // namespace

class CustomSwitchTest : public QObject {
  Q_OBJECT
private Q_SLOTS:
  void sizesItselfByScreenClass_data() {
    QTest::addColumn<std::optional<ScreenClass>>("screen");
    QTest::addColumn<QSize>("track");
    QTest::addColumn<int>("gap");
    QTest::newRow("phone") << std::optional(ScreenClass::phone) << QSize(60, 32) << 16;
    QTest::newRow("tablet") << std::optional(ScreenClass::tablet) << QSize(60, 32) << 16;
    QTest::newRow("terminal") << std::optional(ScreenClass::terminal) << QSize(120, 64) << 32;
  }

  void sizesItselfByScreenClass() {
    QFETCH(std::optional<ScreenClass>, screen);
    QFETCH(QSize, track);
    QFETCH(int, gap);
    CustomSwitch toggle(false, QStringLiteral("Send me a copy by email"), lookOn(screen));
    toggle.resize(toggle.sizeHint());
    QCOMPARE(toggle.track().size(), track);
    // The track starts at the left edge and the label follows after the gap: 60 + 16 = 76 on a
    // tablet, 120 + 32 = 152 on a terminal.
    QCOMPARE(toggle.label()->x(), track.width() + gap);
    // Plain text keeps a label that contains markup from being rendered as rich text.
    QCOMPARE(toggle.label()->textFormat(), Qt::PlainText);
    QCOMPARE(toggle.cursor().shape(), Qt::PointingHandCursor);
  }

  void aTapAsksTheOwnerAndChangesNothingItself_data() {
    QTest::addColumn<bool>("value");
    QTest::addColumn<bool>("onLabel");
    QTest::newRow("off, the switch") << false << false;
    QTest::newRow("on, the switch") << true << false;
    QTest::newRow("off, the label") << false << true;
    QTest::newRow("on, the label") << true << true;
  }

  void aTapAsksTheOwnerAndChangesNothingItself() {
    QFETCH(bool, value);
    QFETCH(bool, onLabel);
    CustomSwitch toggle(value, QStringLiteral("Send me a copy by email"), lookOn(ScreenClass::tablet));
    toggle.resize(toggle.sizeHint());
    toggle.show();
    QVERIFY(QTest::qWaitForWindowExposed(&toggle));
    QSignalSpy requests(&toggle, &CustomSwitch::toggleRequested);
    if (onLabel) {
      // The click goes to the label widget itself and must still reach the switch.
      QTest::mouseClick(toggle.label(), Qt::LeftButton);
    } else {
      QTest::mouseClick(&toggle, Qt::LeftButton, {}, toggle.track().center());
    }
    QCOMPARE(requests.count(), 1);
    // The signal carries the opposite of the current value, while value and knob stay put. Without
    // an answer from the owner nothing moves.
    QCOMPARE(requests.first().first().toBool(), !value);
    QCOMPARE(toggle.value(), value);
    QVERIFY(!toggle.isSliding());
    QCOMPARE(toggle.knobPosition(), value ? 1.0 : 0.0);
  }

  void theOwnersValueSlidesTheKnobIn200Milliseconds() {
    CustomSwitch toggle(false, QStringLiteral("Copy"), lookOn(ScreenClass::tablet));
    // Setting the value it already has must not start a slide.
    toggle.setValue(false);
    QVERIFY(!toggle.isSliding());

    QElapsedTimer clock;
    clock.start();
    toggle.setValue(true);
    // The slide begins within setValue() itself.
    QVERIFY(toggle.isSliding());
    // Polling has to catch the knob on its way; one that jumped to the end would never meet this
    // and time out.
    QTRY_VERIFY(toggle.knobPosition() > 0.2 && toggle.knobPosition() < 0.8);
    QTRY_VERIFY(!toggle.isSliding());
    // A lower bound with 50 ms of slack under the 200. There is no tight upper bound, so a slow
    // machine does not fail the test.
    QVERIFY(clock.elapsed() >= 150);
    QCOMPARE(toggle.knobPosition(), 1.0);
    QVERIFY(toggle.value());

    // The way back uses the same path and must end at exactly 0.0.
    toggle.setValue(false);
    QTRY_COMPARE(toggle.knobPosition(), 0.0);
  }
};

QTEST_MAIN(CustomSwitchTest)
#include "custom_switch_widget_test.moc"
