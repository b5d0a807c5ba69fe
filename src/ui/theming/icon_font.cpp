/*
 * Loads three icon styles as raw fonts and draws single glyphs from them. Painting first asks for
 * the style that has the glyph, at the wanted size, then places its outline in the box.
 */
#include "ui/theming/icon_font.h"

#include <QColor>
#include <QDir>
#include <QGlyphRun>
#include <QPainter>

namespace {

QRawFont rawFontIn(const QDir& folder, const QString& file) {
  const QString path = folder.filePath(file);
  // A default QRawFont is invalid, which is how the lookup recognises a style whose file is
  // missing.
  return QFile::exists(path) ? QRawFont(path, 16) : QRawFont();
}

} // namespace

IconFont IconFont::fromFolder(const QString& fontsFolder) {
  const QDir folder(fontsFolder);
  IconFont font;
  font.regular_ = rawFontIn(folder, QStringLiteral("fa-regular-400.ttf"));
  font.solid_ = rawFontIn(folder, QStringLiteral("fa-solid-900.ttf"));
  font.brands_ = rawFontIn(folder, QStringLiteral("fa-brands-400.ttf"));
  return font;
}

std::optional<QRawFont> IconFont::fontFor(char32_t glyph, double pixelSize, Style preferred) const {
  const bool solidFirst = preferred == Style::solid;
  for (const QRawFont* style :
       {solidFirst ? &solid_ : &regular_, solidFirst ? &regular_ : &solid_, &brands_}) {
    if (style->isValid() && style->supportsCharacter(static_cast<uint>(glyph))) {
      // The size is set on a copy, so the loaded style keeps its own for later calls.
      QRawFont sized = *style;
      sized.setPixelSize(pixelSize);
      return sized;
    }
  }
  return std::nullopt;
}

void IconFont::paint(QPainter& painter, const QRectF& box, char32_t glyph, double pixelSize,
                     const QColor& color, Style preferred) const {
  const std::optional<QRawFont> font = fontFor(glyph, pixelSize, preferred);
  if (!font) {
    return;
  }
  const QList<quint32> indexes = font->glyphIndexesForString(QString::fromUcs4(&glyph, 1));
  if (indexes.size() != 1) {
    return;
  }
  const QRectF bounds = font->boundingRect(indexes.first());
  QGlyphRun run;
  run.setRawFont(*font);
  run.setGlyphIndexes(indexes);
  run.setPositions({QPointF(0, 0)});
  painter.save();
  painter.setPen(color);
  // Bounds are relative to the glyph's origin on the baseline, so the difference of the centres is
  // where that origin goes: box centre (50, 50) and bounds centre (8, -6) give (42, 56).
  painter.drawGlyphRun(box.center() - bounds.center(), run);
  painter.restore();
}
