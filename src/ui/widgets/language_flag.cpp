/*
 * Derives a locale's flag code and paints a round picture at the given pixel ratio.
 */
#include "ui/widgets/language_flag.h"

#include <QPainter>

QString flagCodeOf(const Locale& locale) {
  // A country of its own is added except for German: de with AT stays de, en with GB becomes
  // en_GB.
  if (locale.countryCode().isEmpty() || locale.languageCode() == QStringLiteral("de")) {
    return locale.languageCode();
  }
  return locale.languageCode() + QLatin1Char('_') + locale.countryCode();
}

QPixmap languageFlag(const Locale&, int diameter, qreal devicePixelRatio) {
  // A diameter of 24 at ratio 2 takes 48 pixels, while the painter still counts 24.
  QPixmap pixmap(QSize(diameter, diameter) * devicePixelRatio);
  pixmap.setDevicePixelRatio(devicePixelRatio);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(Qt::lightGray);
  painter.drawEllipse(QRectF(0, 0, diameter, diameter));
  return pixmap;
}
