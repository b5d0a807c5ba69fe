#pragma once

#include "support/qr_code_image.h"

#include <QImage>
#include <QPolygonF>
#include <QSize>
#include <QVideoFrame>

// Camera pictures of QR codes, for the scanner's tests and benchmarks.

// A picture of the given size on a light grey ground with the code (quiet zone included) drawn into
// the four corners, clockwise from the top left; light on dark when inverted.
QImage qrScene(const QString& text, QSize frameSize, const QPolygonF& corners, bool inverted = false);

// The same picture as a camera frame: 32-bit BGRA in memory, or grey in a Y'CbCr layout (studio-range
// luma, neutral chroma): planar or semi-planar (YUV420P, YV12, YUV422P, NV12, NV21) or packed (YUYV,
// UYVY). Invalid for any other layout.
QVideoFrame videoFrameOf(const QImage& image);
QVideoFrame videoFrameOf(const QImage& image, QVideoFrameFormat::PixelFormat format);
