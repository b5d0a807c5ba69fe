#include "ui/theming/asset_fonts.h"
#include "ui/theming/icon_font.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QTest>

namespace {

const QString kFonts = QDir(QStringLiteral(KIOSK_TEST_SOURCE_DIR)).filePath(QStringLiteral("../.cache/assets/fonts"));

int inkedPixels(const IconFont& font, char32_t glyph) {
  QImage image(48, 48, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  font.paint(painter, QRectF(0, 0, 48, 48), glyph, 32, Qt::black);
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
  void initTestCase() {
    if (!QFile::exists(QDir(kFonts).filePath(QStringLiteral("fa-solid-900.ttf")))) {
      QSKIP("the icon font is not fetched (scripts/setup)");
    }
  }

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
      QCOMPARE(chosen->styleName().contains(QStringLiteral("Solid"), Qt::CaseInsensitive) ||
                   chosen->weight() >= 900,
               style == QStringLiteral("solid"));
      QCOMPARE(chosen->pixelSize(), 20.0);
    }
    QCOMPARE(inkedPixels(font, glyph) > 0, !style.isEmpty());
  }

  void withoutFontsEveryGlyphIsNothing() {
    const IconFont none = IconFont::fromFolder(QStringLiteral("/nonexistent"));
    QCOMPARE(none.fontFor(0xF015, 20), std::nullopt);
    QCOMPARE(inkedPixels(none, 0xF015), 0);
  }
};

QTEST_MAIN(IconFontTest)
#include "icon_font_widget_test.moc"
