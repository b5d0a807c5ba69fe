#pragma once

#include <QByteArray>
#include <QImage>

// The bytes of an ESC/POS receipt: the image as 24-dot double-density bit-image lines, centred,
// framed by line feeds and a full cut. Dark pixels (over white) print as dots.
namespace EscPosCommands {
QByteArray receipt(const QImage& image);
// The image as the printer sees it: black dots on white, transparent parts white.
QImage monochrome(const QImage& image);
} // namespace EscPosCommands
