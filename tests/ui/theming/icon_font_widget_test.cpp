/*
 * Checks that the icon font finds a glyph in the right font file and really paints it. The tests
 * load the fonts from the asset cache, ask which raw font serves a code point, and paint the glyph
 * into an image whose inked pixels are counted. So a glyph has to pass twice, once by lookup and
 * once by visible result. A font made from a folder that does not exist must answer both questions
 * with nothing.
 */
#include "ui/theming/asset_fonts.h"
#include "ui/theming/icon_font.h"
#include "ui/theming/icon_glyphs.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QTest>

namespace {

// The path starts from the source folder that the build passes in as KIOSK_TEST_SOURCE_DIR, so it
// does not depend on the working directory.
const QString kFonts =
    QDir(QStringLiteral(KIOSK_TEST_SOURCE_DIR)).filePath(QStringLiteral("../.cache/assets/fonts"));

// Paints the glyph at size 32 in black on a transparent 48 by 48 image and counts the pixels whose
// alpha is above zero. Soft edges count too, and 0 means that nothing was drawn.
int inkedPixels(const IconFont& font, char32_t glyph) {
  QImage image(48, 48, QImage::Format_ARGB32_Premultiplied);
  // A new QImage holds undefined pixels; without the fill, leftover memory could count as ink.
  image.fill(Qt::transparent);
  QPainter painter(&image);
  font.paint(painter, QRectF(0, 0, 48, 48), glyph, 32, Qt::black);
  // Painting has to be finished before the pixels are read.
  painter.end();
  int inked = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      inked += qAlpha(image.pixel(x, y)) > 0 ? 1 : 0;
    }
  }
  return inked;
}

} // namespace

class IconFontTest : public QObject {
  Q_OBJECT
private Q_SLOTS:
  // A skip in initTestCase skips all the tests of this class, so a machine without the fetched
  // fonts reports a skip and not failures.
  void initTestCase() {
    if (!QFile::exists(QDir(kFonts).filePath(QStringLiteral("fa-solid-900.ttf")))) {
      QSKIP("the icon font is not fetched (scripts/setup)");
    }
  }

  // The style column names the expected font file, and an empty style means that no font has the
  // glyph. The three rows stand for the three outcomes: served by regular, served by solid because
  // regular lacks it, and served by none.
  void eachGlyphComesFromRegularElseSolidElseNothing_data() {
    QTest::addColumn<uint>("glyph");
    QTest::addColumn<QString>("style");
    QTest::newRow("circle check: regular") << 0xF058u << "regular";
    QTest::newRow("arrow right: only solid") << 0xF061u << "solid";
    QTest::newRow("not in the font") << 0xF0FFFu << "";
  }

  void eachGlyphComesFromRegularElseSolidElseNothing() {
    QFETCH(uint, glyph);
    QFETCH(QString, style);
    const IconFont font = loadAssetFonts(kFonts);
    const std::optional<QRawFont> chosen = font.fontFor(glyph, 20);
    QCOMPARE(chosen.has_value(), !style.isEmpty());
    if (chosen) {
      // A font counts as solid by its style name or by a weight of 900 or more, since either may
      // be what the font file reports. For the regular row both must be false.
      QCOMPARE(chosen->styleName().contains(QStringLiteral("Solid"), Qt::CaseInsensitive) ||
                   chosen->weight() >= 900,
               style == QStringLiteral("solid"));
      QCOMPARE(chosen->pixelSize(), 20.0);
    }
    // Painting must agree with the lookup: ink where a font was found, none where it was not.
    QCOMPARE(inkedPixels(font, glyph) > 0, !style.isEmpty());
  }

  // One row for each use and not for each glyph, so a failure names the place that loses its icon.
  // That is why magnifyingGlass appears twice, under different row names.
  void everyGlyphTheTerminalNamesIsInTheFont_data() {
    QTest::addColumn<uint>("glyph");
    const struct {
      const char* use;
      char32_t glyph;
    } glyphs[] = {
        {"no resource: plus", IconGlyph::plus},
        {"search: magnifying-glass", IconGlyph::magnifyingGlass},
        {"one less: minus", IconGlyph::minus},
        {"selected: check", IconGlyph::check},
        {"close: xmark", IconGlyph::xmark},
        {"settings: gear", IconGlyph::gear},
        {"home: house", IconGlyph::house},
        {"scan: qrcode", IconGlyph::qrcode},
        {"back: chevron-left", IconGlyph::chevronLeft},
        {"onwards: chevron-right", IconGlyph::chevronRight},
        {"checked in: circle-check", IconGlyph::circleCheck},
        {"closed: circle-info", IconGlyph::circleInfo},
        {"scanner left: arrow-left", IconGlyph::arrowLeft},
        {"next: arrow-right", IconGlyph::arrowRight},
        {"scanner above: arrow-up", IconGlyph::arrowUp},
        {"scanner below: arrow-down", IconGlyph::arrowDown},
        {"failure: circle-exclamation", IconGlyph::circleExclamation},
        {"open a menu: chevron-down", IconGlyph::chevronDown},
        {"touch: hand-point-up", IconGlyph::handPointUp},
        {"region: globe", IconGlyph::globe},
        {"checked out: right-from-bracket", IconGlyph::rightFromBracket},
        {"check in: right-to-bracket", IconGlyph::rightToBracket},
        {"with appointment: magnifying-glass", IconGlyph::magnifyingGlass},
        {"without appointment: calendar", IconGlyph::calendar},
        {"out of service: screwdriver-wrench", IconGlyph::screwdriverWrench},
        {"personal information: user", IconGlyph::user},
        {"edit: pen-to-square", IconGlyph::penToSquare},
        {"scroll down: angles-down", IconGlyph::anglesDown},
        {"host: person", IconGlyph::person},
        {"services: wand-magic-sparkles", IconGlyph::wandMagicSparkles},
        {"work time: clock", IconGlyph::clock},
        {"reset: arrow-rotate-right", IconGlyph::arrowRotateRight},
        {"camera position: camera", IconGlyph::camera},
        {"wireless printer: wifi", IconGlyph::wifi},
        {"display name: hands-clapping", IconGlyph::handsClapping},
        {"printer by cable: usb (brands)", IconGlyph::usb},
        {"printer by radio: bluetooth (brands)", IconGlyph::bluetooth},
    };
    for (const auto& entry : glyphs) {
      // The column is declared as uint, and QTest needs the streamed value to have exactly that
      // type, hence the conversion from char32_t.
      QTest::newRow(entry.use) << uint(entry.glyph);
    }
  }

  void everyGlyphTheTerminalNamesIsInTheFont() {
    QFETCH(uint, glyph);
    const QDir folder(kFonts);
    // The three files are opened directly here, without IconFont, so this check does not depend on
    // how IconFont chooses among them.
    const QRawFont regular(folder.filePath(QStringLiteral("fa-regular-400.ttf")), 20);
    const QRawFont solid(folder.filePath(QStringLiteral("fa-solid-900.ttf")), 20);
    const QRawFont brands(folder.filePath(QStringLiteral("fa-brands-400.ttf")), 20);
    // Without this, a missing or broken file would look like a missing glyph.
    QVERIFY(regular.isValid() && solid.isValid() && brands.isValid());
    QVERIFY(regular.supportsCharacter(glyph) || solid.supportsCharacter(glyph) ||
            brands.supportsCharacter(glyph));
    // A glyph may be in one of the files and still not be reached through the loaded icon font;
    // this check would show that, for instance for the two brand glyphs.
    QVERIFY(inkedPixels(loadAssetFonts(kFonts), glyph) > 0);
  }

  // A missing folder gives a font object that can still be used: the lookup returns an empty
  // optional and painting leaves the image untouched.
  void withoutFontsEveryGlyphIsNothing() {
    const IconFont none = IconFont::fromFolder(QStringLiteral("/nonexistent"));
    QCOMPARE(none.fontFor(0xF015, 20), std::nullopt);
    QCOMPARE(inkedPixels(none, 0xF015), 0);
  }
};

QTEST_MAIN(IconFontTest)
#include "icon_font_widget_test.moc"
