/*
 * Checks ExtendedButton's colours, sizes, label layout and its handling of a running operation.
 * The look tests build a button from a type and a Look and read the computed values without
 * showing it, while the width and click tests show a widget first, since they need real layout and
 * input. The operation test holds a coroutine open on a Gate signal, clicks while it is pending,
 * then emits the signal and checks that the button can start again.
 */
#include "ui/kit/buttons/extended_button.h"

#include <QCoro/QCoroSignal>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <cmath>

namespace {

// An empty screen is passed on as it is, which lets a test ask for the sizes used when no screen
// class is known.
Look lookOn(std::optional<ScreenClass> screen, PanelColors panel = {}) {
  Look look;
  look.screen = screen;
  look.panel = panel;
  return look;
}

// Ends the operations it started when the test says so.
class Gate : public QObject {
  Q_OBJECT
Q_SIGNALS:
  // A coroutine waiting with co_await on this signal goes on once the test emits it, so the length
  // of an operation does not depend on a timer.
  void opened();
};

} // namespace

class ExtendedButtonTest : public QObject {
  Q_OBJECT
private Q_SLOTS:
  void coloursAndSizes_data() {
    QTest::addColumn<ExtendedButtonType>("type");
    QTest::addColumn<std::optional<ScreenClass>>("screen");
    QTest::addColumn<double>("opacity");
    QTest::addColumn<QColor>("background");
    QTest::addColumn<QColor>("foreground");
    // A width of 0 means that only the height is compared, because the width of those buttons
    // depends on the label and the font.
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("fontSize");
    const std::optional<ScreenClass> none;
    QTest::newRow("primary phone") << ExtendedButtonType::primary << std::optional(ScreenClass::phone) << 1.0
                                   << QColor(0x39, 0x6D, 0xEF) << QColor(Qt::white) << QSize(0, 54) << 17;
    // The input opacity becomes the alpha of the background: 0.5 * 255 = 127.5, rounded to 128.
    // The foreground stays opaque.
    QTest::newRow("primary tablet, half opacity")
        << ExtendedButtonType::primary << std::optional(ScreenClass::tablet) << 0.5
        << QColor(0x39, 0x6D, 0xEF, 128) << QColor(Qt::white) << QSize(0, 92) << 28;
    QTest::newRow("secondary fullHD")
        << ExtendedButtonType::secondary << std::optional(ScreenClass::fullHD) << 1.0
        << QColor(0xF2, 0xF4, 0xF6) << QColor(0x18, 0x18, 0x18) << QSize(0, 92) << 28;
    QTest::newRow("secondary terminal")
        << ExtendedButtonType::secondary << std::optional(ScreenClass::terminal) << 1.0
        << QColor(0xF2, 0xF4, 0xF6) << QColor(0x18, 0x18, 0x18) << QSize(0, 184) << 56;
    // The background is fully transparent at rest although the input opacity is 1.0, so a tertiary
    // button does not take its alpha from that value.
    QTest::newRow("tertiary transparent")
        << ExtendedButtonType::tertiary << std::optional(ScreenClass::tablet) << 1.0
        << QColor(0xF2, 0xF4, 0xF6, 0) << QColor(0x18, 0x18, 0x18) << QSize(0, 64) << 20;
    QTest::newRow("tertiary terminal")
        << ExtendedButtonType::tertiary << std::optional(ScreenClass::terminal) << 1.0
        << QColor(0xF2, 0xF4, 0xF6, 0) << QColor(0x18, 0x18, 0x18) << QSize(0, 128) << 40;
    // Square buttons have a fixed width as well: 40 by 40 is expected even though the test gives
    // each button a label and an icon.
    QTest::newRow("square phone") << ExtendedButtonType::square << std::optional(ScreenClass::phone) << 1.0
                                  << QColor(0xF2, 0xF4, 0xF6) << QColor(0x18, 0x18, 0x18) << QSize(40, 40)
                                  << 17;
    QTest::newRow("square terminal") << ExtendedButtonType::square << std::optional(ScreenClass::terminal)
                                     << 1.0 << QColor(0xF2, 0xF4, 0xF6) << QColor(0x18, 0x18, 0x18)
                                     << QSize(128, 128) << 40;
    // Without a screen class the button still gets a definite size, here with the same height and
    // font size as the tertiary button on a tablet.
    QTest::newRow("square without class")
        << ExtendedButtonType::square << none << 1.0 << QColor(0xF2, 0xF4, 0xF6) << QColor(0x18, 0x18, 0x18)
        << QSize(64, 64) << 20;
  }

  void coloursAndSizes() {
    QFETCH(ExtendedButtonType, type);
    QFETCH(std::optional<ScreenClass>, screen);
    QFETCH(double, opacity);
    QFETCH(QColor, background);
    QFETCH(QColor, foreground);
    QFETCH(QSize, size);
    QFETCH(int, fontSize);
    PanelColors panel;
    panel.inputOpacity = opacity;
    ExtendedButton button(type, lookOn(screen, panel));
    button.setLabel(QStringLiteral("Continue"));
    button.setLeadingIcon(0xF015);
    QCOMPARE(button.backgroundColor(), background);
    QCOMPARE(button.foregroundColor(), foreground);
    QCOMPARE(button.sizeHint().height(), size.height());
    if (size.width() > 0) {
      QCOMPARE(button.sizeHint(), size);
    }
    QCOMPARE(button.labelFont().pixelSize(), fontSize);
  }

  // The tertiary button is transparent at rest, so a visible background here comes from its state
  // alone. Disabled gives alpha 128, about half of 255, and pressed gives 204, which is 0.8 * 255.
  // The button is enabled again before it is set down, so that the second colour belongs to the
  // pressed state only.
  void disabledAndPressedShowTheInputColour() {
    ExtendedButton button(ExtendedButtonType::tertiary, lookOn(ScreenClass::tablet));
    button.setEnabled(false);
    QCOMPARE(button.backgroundColor(), QColor(0xF2, 0xF4, 0xF6, 128));
    QCOMPARE(button.foregroundColor(), QColor(0x18, 0x18, 0x18));
    button.setEnabled(true);
    button.setDown(true);
    QCOMPARE(button.backgroundColor(), QColor(0xF2, 0xF4, 0xF6, 204));
  }

  // A label after a line break stands below the glyph: the wider of the two sets the width.
  void aLabelAfterALineBreakStandsBelowItsGlyph() {
    ExtendedButton button(ExtendedButtonType::primary, lookOn(ScreenClass::tablet));
    button.setButtonSize(ExtendedButtonSize::xLarge);
    button.setLeadingIcon(0xF002);
    button.setLabel(QStringLiteral("\nWith Appointment"));
    // Measured with the button's own font, so the expected width holds whatever font the machine
    // has. The advance can be fractional and is rounded up, as a width that was cut down would
    // clip the text.
    const double text =
        QFontMetricsF(button.labelFont()).horizontalAdvance(QStringLiteral("With Appointment"));
    // The text is wider than the glyph, so it alone sets the width, plus 32 pixels in total around
    // it.
    QCOMPARE(button.sizeHint().width(), static_cast<int>(std::ceil(text)) + 32);
    button.setLabel(QStringLiteral("With Appointment"));
    // The same words without the line break put the glyph beside the text, which has to make the
    // button wider than the text and its 32 pixels.
    QVERIFY(button.sizeHint().width() > static_cast<int>(std::ceil(text)) + 32);
  }

  void expandTakesTheWidthOffered() {
    for (const bool expand : {true, false}) {
      // Built anew for each pass and owner of the button, so nothing from the expanding case
      // reaches the other one.
      QWidget column;
      column.resize(600, 200);
      auto* button = new ExtendedButton(ExtendedButtonType::primary, lookOn(ScreenClass::tablet), &column);
      button->setLabel(QStringLiteral("OK"));
      button->setExpand(expand);
      auto* layout = new QVBoxLayout(&column);
      layout->setContentsMargins(0, 0, 0, 0);
      layout->addWidget(button, 0, Qt::AlignLeft);
      if (expand) {
        // With an alignment the layout gives a widget no more than its preferred width. Clearing
        // it lets the button fill the cell: 600 pixels, as the column is 600 wide and has no
        // margins.
        layout->setAlignment(button, {});
      }
      column.show();
      QVERIFY(QTest::qWaitForWindowExposed(&column));
      const double label = QFontMetricsF(button->labelFont()).horizontalAdvance(QStringLiteral("OK"));
      QCOMPARE(button->width(), expand ? 600 : static_cast<int>(std::ceil(label)) + 32);
    }
  }

  void aDoubleClickOnABusyButtonStartsOneOperation() {
    ExtendedButton button(ExtendedButtonType::primary, lookOn(ScreenClass::tablet));
    button.setLabel(QStringLiteral("Submit"));
    button.resize(button.sizeHint());
    button.show();
    QVERIFY(QTest::qWaitForWindowExposed(&button));
    Gate gate;
    int started = 0;
    int finished = 0;
    button.setOperation([&]() -> QCoro::Task<> {
      // Counted before the wait, while finished is counted after it, so the two differ as long as
      // an operation is pending.
      ++started;
      co_await qCoro(&gate, &Gate::opened);
      ++finished;
    });
    QTest::mouseClick(&button, Qt::LeftButton);
    // Checked without waiting: the click itself runs the operation up to its first co_await and
    // marks the button as loading.
    QVERIFY(button.isLoading());
    // These clicks all arrive while the first operation is pending. They must be dropped, not
    // queued, or started would rise here or after the gate opens.
    QTest::mouseDClick(&button, Qt::LeftButton);
    QTest::mouseClick(&button, Qt::LeftButton);
    QCOMPARE(started, 1);
    Q_EMIT gate.opened();
    QTRY_VERIFY(!button.isLoading());
    QCOMPARE(finished, 1);
    // A finished operation releases the button, so this click counts again and started goes from 1
    // to 2.
    QTest::mouseClick(&button, Qt::LeftButton);
    QCOMPARE(started, 2);
    Q_EMIT gate.opened();
  }
};

QTEST_MAIN(ExtendedButtonTest)
#include "extended_button_widget_test.moc"
