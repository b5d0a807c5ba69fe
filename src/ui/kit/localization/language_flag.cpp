/*
 * Turns a locale into a round flag pixmap. languageFlag() asks QPixmapCache first; on a miss
 * existingPicture() picks the locale's SVG or the neutral one, and drawFlag() renders it inside a
 * circular clip. Files are addressed through a Qt search path, which pathOf() has set up if it is
 * still empty.
 */
#include "ui/kit/localization/language_flag.h"

#include "ui/theming/asset_flags.h"

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QPainterPath>
#include <QPixmapCache>
#include <QSvgRenderer>

namespace {

const QString kSearchPrefix = QStringLiteral("flags");
const QString kNeutralFile = QStringLiteral("language/xx.svg");

QString pathOf(const QString& file) {
  if (QDir::searchPaths(kSearchPrefix).isEmpty()) {
    useFlagsFolder(assetFlagsFolder());
  }
  return kSearchPrefix + u':' + file;
}

// The picture of the code, else the neutral one; none when the set is not there at all.
QString existingPicture(const Locale& locale) {
  for (const QString& file : {flagFileOf(locale), kNeutralFile}) {
    if (QFile::exists(pathOf(file))) {
      return pathOf(file);
    }
  }
  return {};
}

QPixmap drawFlag(const QString& picture, int diameter, qreal devicePixelRatio) {
  // The pixmap is sized in device pixels but painted in logical ones: a diameter of 24 at ratio 2
  // makes 48 x 48 pixels, drawn on as 24 x 24.
  QPixmap pixmap(QSize(diameter, diameter) * devicePixelRatio);
  pixmap.setDevicePixelRatio(devicePixelRatio);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  const QRectF circle(0, 0, diameter, diameter);
  QPainterPath clip;
  clip.addEllipse(circle);
  painter.setClipPath(clip);
  if (picture.isEmpty()) {
    painter.fillPath(clip, Qt::lightGray);
    return pixmap;
  }
  QSvgRenderer(picture).render(&painter, circle);
  return pixmap;
}

} // namespace

QString flagCodeOf(const Locale& locale) {
  // German with the country AT gives plain "de", so all German regions share one flag.
  if (locale.countryCode().isEmpty() || locale.languageCode() == QStringLiteral("de")) {
    return locale.languageCode();
  }
  return locale.languageCode() + QLatin1Char('_') + locale.countryCode();
}

QString flagFileOf(const Locale& locale) {
  // The set names regional languages with a hyphen.
  return QStringLiteral("language/%1.svg").arg(flagCodeOf(locale).toLower().replace(u'_', u'-'));
}

QPixmap languageFlag(const Locale& locale, int diameter, qreal devicePixelRatio) {
  // The ratio belongs to the key, since one diameter needs different pixels on different screens.
  // A neutral flag is stored under the locale's own file name too, which spares looking for the
  // absent file again while the entry lasts.
  const QString key =
      QStringLiteral("languageFlag|%1|%2|%3").arg(flagFileOf(locale)).arg(diameter).arg(devicePixelRatio);
  QPixmap pixmap;
  if (!QPixmapCache::find(key, &pixmap)) {
    pixmap = drawFlag(existingPicture(locale), diameter, devicePixelRatio);
    QPixmapCache::insert(key, pixmap);
  }
  return pixmap;
}
