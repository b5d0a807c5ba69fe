#pragma once

#include "core/services/scan/luminance_image.h"

#include <QString>

#include <optional>

// The text of the one QR code in the picture, printed dark on light or light on dark; none when the
// picture holds no readable QR code.
std::optional<QString> readQrCode(const LuminanceImage& image);
