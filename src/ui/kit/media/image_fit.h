#pragma once

#include <QRectF>
#include <QSizeF>
#include <Qt>

// How a picture is fitted into its box.
enum class ImageFit {
  cover,     // scaled until it covers the box, cut at the edges
  contain,   // scaled until it touches the box from inside
  fitWidth,  // as wide as the box, whatever that does to its height
  fitHeight, // as high as the box, whatever that does to its width
};

// Where a picture of that size lands in the box; it may reach beyond the box, which the painter clips.
// An alignment without a horizontal or vertical part centres in that direction.
QRectF fittedRect(ImageFit fit, QSizeF picture, const QRectF& box, Qt::Alignment alignment);
