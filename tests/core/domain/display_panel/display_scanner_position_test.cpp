/*
 * Checks the label a scanner position gets in a given language. Qt Test fills the rows in the
 * _data slot and runs the slot of the same name once per row, comparing the English text.
 */
#include "core/domain/display_panel/display_scanner_position.h"
#include "l10n/l10n.h"

#include <QTest>

Q_DECLARE_METATYPE(DisplayScannerPosition)

class DisplayScannerPositionTest : public QObject {
  Q_OBJECT
private Q_SLOTS:
  void namesEachPosition_data() {
    QTest::addColumn<DisplayScannerPosition>("position");
    QTest::addColumn<QString>("english");
    using P = DisplayScannerPosition;
    QTest::newRow("top center") << P::topCenter << "Top center";
    QTest::newRow("top right") << P::topRight << "Top right";
    QTest::newRow("top left") << P::topLeft << "Top left";
    QTest::newRow("bottom center") << P::bottomCenter << "Bottom center";
    QTest::newRow("bottom right") << P::bottomRight << "Bottom right";
    QTest::newRow("bottom left") << P::bottomLeft << "Bottom left";
    QTest::newRow("right center") << P::rightCenter << "Right center";
    QTest::newRow("left center") << P::leftCenter << "Left center";
    // Both none and unknown read as No Scanner, so the label alone cannot tell them apart.
    QTest::newRow("none") << P::none << "No Scanner";
    QTest::newRow("unknown") << P::unknown << "No Scanner";
  }

  void namesEachPosition() {
    QFETCH(DisplayScannerPosition, position);
    QFETCH(QString, english);
    QCOMPARE(localize(position, lookupL10n(Locale(u"en"))), english);
  }

  void followsTheLanguage() {
    const L10n german = lookupL10n(Locale(u"de"));
    QCOMPARE(localize(DisplayScannerPosition::topCenter, german), german.topCenter());
    // Without this line the comparison above would also pass if the German lookup returned the
    // English texts.
    QVERIFY(german.topCenter() != lookupL10n(Locale(u"en")).topCenter());
  }
};

QTEST_APPLESS_MAIN(DisplayScannerPositionTest)
#include "display_scanner_position_test.moc"
