/*
 * Checks which picture file a locale's flag comes from and how languageFlag draws it.
 * initTestCase() sets the flags folder before anything is drawn, and skips the tests when the
 * pictures are not there. The drawing tests compare rendered images, single pixels or pixmap cache
 * keys.
 */
#include "l10n/l10n.h"
#include "ui/kit/localization/language_flag.h"
#include "ui/theming/asset_flags.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTest>

namespace {

const QString kFlags =
    QDir(QStringLiteral(KIOSK_TEST_SOURCE_DIR)).filePath(QStringLiteral("../.cache/assets/flags"));

QImage flagImage(const Locale& locale) {
  // One fixed format, so that comparing two flags does not depend on how each was stored.
  return languageFlag(locale, 48).toImage().convertToFormat(QImage::Format_ARGB32);
}

} // namespace

class LanguageFlagTest : public QObject {
  Q_OBJECT
private Q_SLOTS:
  void initTestCase() {
    // One file stands for the whole folder. QSKIP in initTestCase() skips all the tests that
    // follow.
    if (!QFile::exists(QDir(kFlags).filePath(QStringLiteral("language/xx.svg")))) {
      QSKIP("the flag pictures are not fetched (scripts/setup)");
    }
    useFlagsFolder(kFlags);
  }

  void everySupportedLanguageHasAPictureOfItsCode() {
    // In the order of supportedLocales(), as the lists are compared item by item. A locale with no
    // flag of its own repeats another's code, as the second "de" does.
    const QStringList codes{QStringLiteral("cs"),    QStringLiteral("de"), QStringLiteral("en"),
                            QStringLiteral("en_US"), QStringLiteral("es"), QStringLiteral("de"),
                            QStringLiteral("fr"),    QStringLiteral("hu"), QStringLiteral("it"),
                            QStringLiteral("nl"),    QStringLiteral("no"), QStringLiteral("pl"),
                            QStringLiteral("pt"),    QStringLiteral("ro"), QStringLiteral("ru"),
                            QStringLiteral("tr"),    QStringLiteral("uk")};
    QStringList given;
    for (const Locale& locale : L10n::supportedLocales()) {
      given << flagCodeOf(locale);
      QVERIFY2(QFile::exists(QDir(kFlags).filePath(flagFileOf(locale))), qPrintable(flagFileOf(locale)));
    }
    QCOMPARE(given, codes);
    QCOMPARE(flagFileOf(Locale(u"en", u"US")), QStringLiteral("language/en-us.svg"));
  }

  void formalGermanSharesTheFlagUsEnglishHasItsOwnAnUnknownCodeTheNeutralOne() {
    QCOMPARE(flagImage(Locale(u"de", u"DE")), flagImage(Locale(u"de")));
    QVERIFY(flagImage(Locale(u"en", u"US")) != flagImage(Locale(u"en")));
    const QImage neutral = flagImage(Locale(u"qq"));
    // Two unknown codes must give the same picture, and not that of a known language.
    QCOMPARE(flagImage(Locale(u"zz", u"ZZ")), neutral);
    QVERIFY(neutral != flagImage(Locale(u"de")));
  }

  void theFlagIsACircleDrawnOncePerSize() {
    // 40 at a ratio of 2 gives 80 × 80 device pixels. The circle has a radius of 40 around the
    // middle, so (1, 1) and (78, 78), some 54 pixels out, lie beyond its edge.
    const QPixmap flag = languageFlag(Locale(u"fr"), 40, 2.0);
    QCOMPARE(flag.size(), QSize(80, 80));
    QCOMPARE(flag.deviceIndependentSize(), QSizeF(40, 40));
    const QImage image = flag.toImage();
    QCOMPARE(qAlpha(image.pixel(1, 1)), 0);
    QCOMPARE(qAlpha(image.pixel(78, 78)), 0);
    QCOMPARE(qAlpha(image.pixel(40, 40)), 255);
    // Equal cache keys mean that both pixmaps share the same contents: the second call did not
    // draw again.
    QCOMPARE(languageFlag(Locale(u"fr"), 40, 2.0).cacheKey(), flag.cacheKey());
    QVERIFY(languageFlag(Locale(u"fr"), 24, 2.0).cacheKey() != flag.cacheKey());
  }
};

QTEST_MAIN(LanguageFlagTest)
#include "language_flag_widget_test.moc"
