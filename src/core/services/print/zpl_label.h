#pragma once

#include <QByteArray>
#include <QImage>

// A label for a Zebra printer: the image as one ZPL graphic field at the label's origin.
namespace ZplLabel {
QByteArray fromImage(const QImage& image);
} // namespace ZplLabel
