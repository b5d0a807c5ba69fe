#pragma once

#include <cstdint>
#include <memory>
#include <vector>

class QVideoFrame;

// One byte of brightness per pixel, rowStride() bytes from the start of one row to the next. The
// rows are either the camera frame's own luma plane, kept mapped for as long as the image lives, or
// a buffer of the image's own. Move-only: the rows may point into that buffer.
class LuminanceImage {
public:
  LuminanceImage() = default;
  LuminanceImage(LuminanceImage&&) noexcept = default;
  LuminanceImage& operator=(LuminanceImage&&) noexcept = default;
  LuminanceImage(const LuminanceImage&) = delete;
  LuminanceImage& operator=(const LuminanceImage&) = delete;

  // A buffer of its own, rows without padding, every pixel 0.
  static LuminanceImage blank(int width, int height);
  // Rows somebody else holds; `keeper` keeps them readable.
  static LuminanceImage lent(std::shared_ptr<const void> keeper, const std::uint8_t* firstRow, int width,
                             int height, int rowStride);

  int width() const { return width_; }
  int height() const { return height_; }
  int rowStride() const { return rowStride_; }
  bool isEmpty() const { return first_ == nullptr; }
  const std::uint8_t* row(int y) const { return first_ + std::ptrdiff_t(y) * rowStride_; }
  // Only for an image with a buffer of its own.
  std::uint8_t* mutableRow(int y) { return pixels_.data() + std::ptrdiff_t(y) * rowStride_; }

private:
  int width_ = 0;
  int height_ = 0;
  int rowStride_ = 0;
  const std::uint8_t* first_ = nullptr;
  std::vector<std::uint8_t> pixels_;
  std::shared_ptr<const void> keeper_;
};

// The brightness of every pixel of a camera picture, whatever its pixel layout: the luma samples
// themselves, without a copy where the picture has a plane of them (grey and planar or semi-planar
// Y'CbCr), gathered where they lie between others (packed Y'CbCr, 16-bit grey), else
// (red + 2 × green + blue) / 4. Empty when the picture cannot be read or its buffer is
// shorter than it claims.
LuminanceImage luminanceOf(const QVideoFrame& frame);
