/*
 * Pins down the value rules of the theming helpers with tables of inputs and expected results.
 * Window sizes are mapped to a screen class, or to none, and a class then picks a value from a set
 * that has a fallback. Colors are read from text, with a given fallback or an empty result for bad
 * input, and opacity becomes an alpha from 0 to 255. Text styles are scaled and turned into fonts.
 * The tests share nothing but one fallback color.
 */
#include "ui/theming/color_from_string.h"
#include "ui/theming/screen_class.h"
#include "ui/theming/text_style.h"

#include <QTest>

#include <limits>

// QTest stores column values as QVariant, so these types have to be declared before they are used
// in addColumn.
Q_DECLARE_METATYPE(std::optional<ScreenClass>)
Q_DECLARE_METATYPE(std::optional<QString>)

namespace {
// No row's text reads as this color, so a result equal to it shows that the fallback was taken.
const QColor kFallback(1, 2, 3);
}

class ThemingTest : public QObject {
  Q_OBJECT
private Q_SLOTS:
  // Portrait and landscape have ranges of their own: 1200 wide is a terminal in portrait, while
  // 1224 wide is a tablet in landscape. The ranges have gaps, as a portrait width of 450 is a
  // phone but 450.5 belongs to no class.
  void screenClasses_data() {
    QTest::addColumn<QSizeF>("window");
    QTest::addColumn<std::optional<ScreenClass>>("expected");
    const std::optional<ScreenClass> none;
    QTest::newRow("portrait full HD") << QSizeF(1080, 1920) << std::optional(ScreenClass::fullHD);
    QTest::newRow("landscape full HD") << QSizeF(1920, 1080) << std::optional(ScreenClass::fullHD);
    QTest::newRow("large landscape") << QSizeF(2560, 1440) << std::optional(ScreenClass::terminal);
    QTest::newRow("normal window") << QSizeF(1300, 720) << std::optional(ScreenClass::fullHD);
    QTest::newRow("portrait tablet") << QSizeF(800, 1280) << std::optional(ScreenClass::tablet);
    QTest::newRow("portrait phone") << QSizeF(450, 800) << std::optional(ScreenClass::phone);
    QTest::newRow("portrait terminal") << QSizeF(1200, 1920) << std::optional(ScreenClass::terminal);
    QTest::newRow("landscape phone edge") << QSizeF(980, 600) << std::optional(ScreenClass::phone);
    QTest::newRow("landscape tablet") << QSizeF(1224, 800) << std::optional(ScreenClass::tablet);
    QTest::newRow("between portrait ranges") << QSizeF(450.5, 900) << none;
    QTest::newRow("between landscape ranges") << QSizeF(980.5, 600) << none;
    QTest::newRow("square is portrait") << QSizeF(1000, 1000) << std::optional(ScreenClass::fullHD);
  }

  void screenClasses() {
    QFETCH(QSizeF, window);
    QFETCH(std::optional<ScreenClass>, expected);
    QCOMPARE(screenClassFor(window), expected);
  }

  void valuesPerClass() {
    QCOMPARE(kBarHeight.choose(ScreenClass::phone), 40);
    QCOMPARE(kBarHeight.choose(ScreenClass::terminal), 128);
    QCOMPARE(kLargeButtonHeight.choose(std::nullopt), 92);
    // Only the tablet has its own value, so the phone and the empty class both get the fallback 1.
    const ScreenClassChoice<int> onlyTablet{.fallback = 1, .tablet = 2};
    QCOMPARE(onlyTablet.choose(ScreenClass::phone), 1);
    QCOMPARE(onlyTablet.choose(ScreenClass::tablet), 2);
    QCOMPARE(onlyTablet.choose(std::nullopt), 1);
  }

  void colorsFromText_data() {
    QTest::addColumn<std::optional<QString>>("text");
    QTest::addColumn<QColor>("expected");
    QTest::newRow("none") << std::optional<QString>() << kFallback;
    QTest::newRow("six digits") << std::optional<QString>("396DEF") << QColor(0x39, 0x6D, 0xEF);
    QTest::newRow("hash and six digits") << std::optional<QString>("#396def") << QColor(0x39, 0x6D, 0xEF);
    // With eight digits alpha comes first: 80396DEF is alpha 0x80, then red 0x39, green 0x6D and
    // blue 0xEF.
    QTest::newRow("eight digits keep alpha")
        << std::optional<QString>("80396DEF") << QColor(0x39, 0x6D, 0xEF, 0x80);
    QTest::newRow("hash and eight digits")
        << std::optional<QString>("#80396DEF") << QColor(0x39, 0x6D, 0xEF, 0x80);
    // Text of another length is read as a plain number without added alpha, so #12 becomes
    // 0x00000012: blue 0x12 and alpha 0.
    QTest::newRow("hash and two digits") << std::optional<QString>("#12") << QColor::fromRgba(0x00000012);
    // The three digits are not doubled as in CSS: #abc is the number 0xabc, that is green 0x0a,
    // blue 0xbc and alpha 0.
    QTest::newRow("short form is transparent")
        << std::optional<QString>("#abc") << QColor::fromRgba(0x00000abc);
    QTest::newRow("empty") << std::optional<QString>("") << kFallback;
    QTest::newRow("only a hash") << std::optional<QString>("#") << kFallback;
    QTest::newRow("not hexadecimal") << std::optional<QString>("#39zDEF") << kFallback;
    // This row and the next three hold a prefix, blanks or a sign, which Qt's own conversion from
    // text to number may accept; here they count as bad text.
    QTest::newRow("0x prefix") << std::optional<QString>("0x396DEF") << kFallback;
    QTest::newRow("blanks around") << std::optional<QString>(" 396DEF ") << kFallback;
    QTest::newRow("plus sign") << std::optional<QString>("+396DEF") << kFallback;
    QTest::newRow("minus sign") << std::optional<QString>("-396DEF") << kFallback;
    // Seventeen hexadecimal digits need more than 64 bits.
    QTest::newRow("too long for a number") << std::optional<QString>("#123456789ABCDEF01") << kFallback;
  }

  void colorsFromText() {
    QFETCH(std::optional<QString>, text);
    QFETCH(QColor, expected);
    const std::optional<QColor> color = colorFromString(text, kFallback);
    QVERIFY(color);
    // Compares the packed 8-bit channels, so a difference in how QColor stores the two colors does
    // not matter.
    QCOMPARE(color->rgba(), expected.rgba());
  }

  void withoutFallbackABadTextIsNoColor() { QCOMPARE(colorFromString(QStringLiteral("nope")), std::nullopt); }

  void opacityIsClamped_data() {
    QTest::addColumn<double>("x");
    QTest::addColumn<int>("alpha");
    // 0.6 of 255 is 153.
    QTest::newRow("60 %") << 0.6 << 153;
    QTest::newRow("none") << 0.0 << 0;
    QTest::newRow("full") << 1.0 << 255;
    QTest::newRow("above one") << 1.5 << 255;
    QTest::newRow("below zero") << -0.5 << 0;
    // NaN compares false with both limits, so an ordinary clamp lets it through; the expected
    // result is fully transparent.
    QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN() << 0;
  }

  void opacityIsClamped() {
    QFETCH(double, x);
    QFETCH(int, alpha);
    QCOMPARE(applyOpacity(Qt::black, x).alpha(), alpha);
  }

  // Only the size doubles, from 17 to 34; the other two values stay. The weight 600 is what Qt
  // calls DemiBold.
  void scaledStylesAreTwiceTheSize() {
    const TextStyle style{17, 600, 1.23};
    QCOMPARE(scale(style), (TextStyle{34, 600, 1.23}));
    QCOMPARE(style.font().pixelSize(), 17);
    QCOMPARE(style.font().weight(), QFont::DemiBold);
  }
};

QTEST_GUILESS_MAIN(ThemingTest)
#include "theming_test.moc"
