#pragma once

#include <QColor>
#include <QString>

#include <optional>

// A panel colour text as the server sends it: six hexadecimal digits with or without a leading "#"
// are opaque, eight keep their own alpha, shorter ones are transparent (their alpha bits are 0).
// Only hexadecimal digits are read: blanks, signs, "0x" or any other character give the fallback.
std::optional<QColor> colorFromString(const std::optional<QString>& hex,
                                      std::optional<QColor> fallback = std::nullopt);

// The colour with alpha round(x × 255), x clamped to 0–1.
QColor applyOpacity(const QColor& color, double x);
