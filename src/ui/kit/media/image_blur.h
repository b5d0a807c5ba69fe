#pragma once

#include <QImage>

// The picture under a Gaussian blur of that sigma in its own pixels, edges extended. Three box blurs
// stand in for the Gaussian: their cost does not grow with sigma.
QImage blurred(const QImage& image, qreal sigma);
