#pragma once

#include <QRawFont>
#include <QRectF>
#include <QString>

#include <optional>

class QColor;
class QPainter;

// The icon font: the regular style, and the solid style for each glyph the regular one lacks (the
// free regular style has few); the brand glyphs (USB, Bluetooth) come from the brands style. The glyph is
// looked up in the font files themselves, so Qt never substitutes another font, and a glyph neither style has
// is drawn as nothing.
class IconFont {
public:
  // Regular unless a screen asks for the filled form of a glyph.
  enum class Style { regular, solid };

  // Reads fa-regular-400.ttf, fa-solid-900.ttf and fa-brands-400.ttf from the folder; a missing file
  // leaves that style empty.
  static IconFont fromFolder(const QString& fontsFolder);

  // The style that draws the glyph: regular where it has it, else solid, else brands; none when none
  // has it. With `solid` the first two change places.
  std::optional<QRawFont> fontFor(char32_t glyph, double pixelSize, Style preferred = Style::regular) const;
  // Draws the glyph centred in the box at the pixel size, in the colour.
  void paint(QPainter& painter, const QRectF& box, char32_t glyph, double pixelSize, const QColor& color,
             Style preferred = Style::regular) const;

private:
  QRawFont regular_;
  QRawFont solid_;
  QRawFont brands_;
};
