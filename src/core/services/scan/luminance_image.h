#pragma once

#include <cstdint>
#include <vector>

class QVideoFrame;

// One byte of brightness per pixel, rows one after another without padding.
struct LuminanceImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;

  bool isEmpty() const { return pixels.empty(); }
};

// The brightness (red + 2 × green + blue) / 4 of every pixel of a camera picture, whatever its
// pixel layout; empty when the picture cannot be read or its buffer is shorter than it claims.
LuminanceImage luminanceOf(const QVideoFrame& frame);
