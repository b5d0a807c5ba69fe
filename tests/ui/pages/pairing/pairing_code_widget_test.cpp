/*
 * Checks the pairing code a widget shows, the address its QR code carries and the room both take.
 * The code travels from the session's panel into PairingCodeWidget, and decodedQrText reads the QR
 * code back from the widget, so the drawing is tested and not just the string behind it. The
 * address is also tested without a widget, through pairingQrText and several regions. The
 * environment text at the top supplies the hosts for all of this.
 */
#include "state/session/session_controller.h"
#include "support/qr_reading.h"
#include "support/test_app.h"
#include "ui/pages/pairing/pairing_code_widget.h"

#include <QTest>

namespace {

// The addresses expected below are "app." plus one of these hosts plus the path, so a change here
// has to be carried into them.
const QString kEnv = QStringLiteral("WEB_AUTHORITY_EU_CLOUD=eu.example.test\n"
                                    "WEB_AUTHORITY_EU_PLUS_CLOUD=plus.example.test\n");

Look lookOf(ScreenClass screen) {
  Look look;
  look.screen = screen;
  return look;
}

// A missing code is passed on as such, for a panel that has not been given one yet.
DisplayPanel panelWithCode(const std::optional<QString>& code) {
  DisplayPanel panel;
  panel.id = QStringLiteral("panel-1");
  panel.pairingCode = code;
  return panel;
}

} // namespace

// The code and its QR code as the session's panel gives them, offscreen.
class PairingCodeWidgetTest : public QObject {
  Q_OBJECT
private Q_SLOTS:
  void theCodeShowsInTwoHalvesAndTheQrCodeNamesIt_data() {
    QTest::addColumn<std::optional<QString>>("code");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("qrText");
    // The text is split at half its length, rounded down: six characters give 3 and 3, seven give
    // 3 and 4, as in "AB1 2345".
    QTest::newRow("six digits") << std::optional<QString>("482913") << "482 913"
                                << "app.eu.example.test/displays/panels?code=482913";
    QTest::newRow("seven characters") << std::optional<QString>("AB12345") << "AB1 2345"
                                      << "app.eu.example.test/displays/panels?code=AB12345";
    // Without a code the shown text is empty, but the address is still built, with nothing after
    // "code=".
    QTest::newRow("no code yet") << std::optional<QString>() << ""
                                 << "app.eu.example.test/displays/panels?code=";
    // A server's code that a query cannot hold as it is stays one value.
    QTest::newRow("code with query characters") << std::optional<QString>("12&x=3") << "12& x=3"
                                                << "app.eu.example.test/displays/panels?code=12%26x%3D3";
  }
  void theCodeShowsInTwoHalvesAndTheQrCodeNamesIt() {
    QFETCH(std::optional<QString>, code);
    QFETCH(QString, shown);
    QFETCH(QString, qrText);
    TestApp app(kEnv);
    // Set before the widget is built, so the widget has to pick up the session's present state and
    // not wait for a change.
    app.context().session()->updateDisplay(panelWithCode(code));
    PairingCodeWidget widget(app.context(), lookOf(ScreenClass::tablet));
    widget.resize(600, PairingCodeWidget::heightFor(600, false, lookOf(ScreenClass::tablet)));
    widget.show();
    QCOMPARE(widget.codeText(), shown);
    QCOMPARE(widget.qrText(), qrText);
    // Compares the decoded picture with the same text as qrText(), which catches a QR code that is
    // drawn wrongly or too small to read.
    QCOMPARE(decodedQrText(widget), qrText);
  }

  void aNewCodeOfTheSessionRedrawsBoth() {
    TestApp app(kEnv);
    app.context().session()->updateDisplay(panelWithCode(QStringLiteral("111222")));
    PairingCodeWidget widget(app.context(), lookOf(ScreenClass::fullHD));
    widget.resize(800, PairingCodeWidget::heightFor(800, false, lookOf(ScreenClass::fullHD)));
    widget.show();
    // The widget is already showing the first code here, so this update must reach it through the
    // session. The wait leaves time for that; the QR code is then read at once and has to have
    // changed together with the text.
    app.context().session()->updateDisplay(panelWithCode(QStringLiteral("333444")));
    QTRY_COMPARE(widget.codeText(), QStringLiteral("333 444"));
    QCOMPARE(decodedQrText(widget), QStringLiteral("app.eu.example.test/displays/panels?code=333444"));
  }

  void theQrTextFollowsTheRegion_data() {
    QTest::addColumn<DataHostRegionWrapper>("region");
    QTest::addColumn<QString>("qrText");
    QTest::newRow("second cloud") << DataHostRegionWrapper{DataHostRegion::euPlusCloud, std::nullopt}
                                  << "app.plus.example.test/displays/panels?code=1";
    // The port belongs to the host and stays in the address.
    QTest::newRow("custom host with port")
        << DataHostRegionWrapper{DataHostRegion::custom, QStringLiteral("kiosk.test:8443")}
        << "app.kiosk.test:8443/displays/panels?code=1";
    // A custom region with no host has no address to point to, so the result is empty rather than
    // a partial link.
    QTest::newRow("custom region without host")
        << DataHostRegionWrapper{DataHostRegion::custom, std::nullopt} << "";
  }
  void theQrTextFollowsTheRegion() {
    QFETCH(DataHostRegionWrapper, region);
    QFETCH(QString, qrText);
    // Needs no app or widget: the environment, the region and the code are all the function is
    // given.
    QCOMPARE(pairingQrText(EnvironmentUtils(EnvFile::parse(kEnv)), region, QStringLiteral("1")), qrText);
  }

  void theHalvesStandSideBySideOrStacked_data() {
    QTest::addColumn<ScreenClass>("screen");
    QTest::addColumn<bool>("stacked");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    // Side by side, the height is a little under half the width, as 516 gives 250. Stacked, it is
    // a little over twice the width, as 234 gives 484.
    QTest::newRow("tablet") << ScreenClass::tablet << false << 516 << 250;
    QTest::newRow("phone upright") << ScreenClass::phone << true << 234 << 484;
    QTest::newRow("phone on its side") << ScreenClass::phone << false << 216 << 100;
    QTest::newRow("terminal") << ScreenClass::terminal << false << 1076 << 500;
  }
  void theHalvesStandSideBySideOrStacked() {
    QFETCH(ScreenClass, screen);
    QFETCH(bool, stacked);
    QFETCH(int, width);
    QFETCH(int, height);
    QCOMPARE(PairingCodeWidget::heightFor(width, stacked, lookOf(screen)), height);
    TestApp app(kEnv);
    app.context().session()->updateDisplay(panelWithCode(QStringLiteral("482913")));
    PairingCodeWidget widget(app.context(), lookOf(screen));
    // Has to match the flag given to heightFor above, since the height was worked out for that
    // arrangement.
    widget.setStacked(stacked);
    widget.resize(width, height);
    widget.show();
    // Whichever way, the code reads.
    QCOMPARE(decodedQrText(widget), QStringLiteral("app.eu.example.test/displays/panels?code=482913"));
  }
};

QTEST_MAIN(PairingCodeWidgetTest)
#include "pairing_code_widget_test.moc"
