#include "core/services/scan/luminance_image.h"

#include <QImage>
#include <QVideoFrame>

#include <optional>

namespace {
using Format = QVideoFrameFormat::PixelFormat;

// One row of four-byte pixels with the colours at the given byte offsets; fixed offsets let the
// compiler turn the loop into vector code.
template <int Red, int Green, int Blue>
void brightnessOfRow(const uchar* source, std::uint8_t* target, int width) {
  for (int x = 0; x < width; ++x) {
    const uchar* pixel = source + 4 * x;
    target[x] = std::uint8_t((unsigned(pixel[Red]) + 2U * pixel[Green] + pixel[Blue]) >> 2);
  }
}
using RowConverter = void (*)(const uchar*, std::uint8_t*, int);

RowConverter rgbRowConverterOf(Format format) {
  switch (format) {
  case Format::Format_ARGB8888:
  case Format::Format_ARGB8888_Premultiplied:
  case Format::Format_XRGB8888:
    return &brightnessOfRow<1, 2, 3>;
  case Format::Format_BGRA8888:
  case Format::Format_BGRA8888_Premultiplied:
  case Format::Format_BGRX8888:
    return &brightnessOfRow<2, 1, 0>;
  case Format::Format_ABGR8888:
  case Format::Format_XBGR8888:
    return &brightnessOfRow<3, 2, 1>;
  case Format::Format_RGBA8888:
  case Format::Format_RGBX8888:
    return &brightnessOfRow<0, 1, 2>;
  default:
    return nullptr;
  }
}

// Formats whose first plane holds one luma sample per byte, the brightness as it stands.
bool hasLumaPlane(Format format) {
  switch (format) {
  case Format::Format_Y8:
  case Format::Format_YUV420P:
  case Format::Format_YV12:
  case Format::Format_YUV422P:
  case Format::Format_NV12:
  case Format::Format_NV21:
    return true;
  default:
    return false;
  }
}

// Formats whose luma samples are every second byte of the first plane, and the byte of the first
// one: packed Y'CbCr interleaves them with the chroma, 16-bit grey is little-endian.
std::optional<int> interleavedLumaOffsetOf(Format format) {
  switch (format) {
  case Format::Format_YUYV:
    return 0;
  case Format::Format_UYVY:
  case Format::Format_Y16:
    return 1;
  default:
    return std::nullopt;
  }
}

// A mapped picture and the checks that keep every read inside its buffer.
class MappedFrame {
public:
  explicit MappedFrame(const QVideoFrame& frame)
      : frame_(frame), mapped_(frame_.map(QVideoFrame::ReadOnly)) {}
  ~MappedFrame() {
    if (mapped_) {
      frame_.unmap();
    }
  }
  MappedFrame(const MappedFrame&) = delete;
  MappedFrame& operator=(const MappedFrame&) = delete;

  bool isMapped() const { return mapped_; }
  int width() const { return frame_.width(); }
  int height() const { return frame_.height(); }
  const uchar* row(int plane, int y) const {
    return frame_.bits(plane) + qsizetype(y) * frame_.bytesPerLine(plane);
  }
  int bytesPerLine(int plane) const { return frame_.bytesPerLine(plane); }

  bool covers(int plane, int rowBytes, int rows) const {
    return plane < frame_.planeCount() && frame_.bits(plane) != nullptr &&
           frame_.bytesPerLine(plane) >= rowBytes &&
           frame_.mappedBytes(plane) >= qsizetype(frame_.bytesPerLine(plane)) * rows;
  }

private:
  QVideoFrame frame_;
  bool mapped_;
};

LuminanceImage fromRgb(int width, int height, RowConverter convert, const auto& rowAt) {
  LuminanceImage image = LuminanceImage::blank(width, height);
  for (int y = 0; y < height; ++y) {
    convert(rowAt(y), image.mutableRow(y), width);
  }
  return image;
}

// The luma plane lent as it is; the image keeps the frame mapped.
LuminanceImage fromLumaPlane(const std::shared_ptr<const MappedFrame>& frame) {
  if (!frame->covers(0, frame->width(), frame->height())) {
    return {};
  }
  return LuminanceImage::lent(frame, frame->row(0, 0), frame->width(), frame->height(),
                              frame->bytesPerLine(0));
}

// Gathered into rows of their own rather than lent with a pixel stride: ZXing copies such a view
// one sample at a time before it reads it, where this loop becomes vector code.
LuminanceImage fromInterleavedLuma(const MappedFrame& frame, int offset) {
  const int width = frame.width();
  const int height = frame.height();
  if (!frame.covers(0, width * 2, height)) {
    return {};
  }
  LuminanceImage image = LuminanceImage::blank(width, height);
  for (int y = 0; y < height; ++y) {
    const uchar* source = frame.row(0, y) + offset;
    std::uint8_t* target = image.mutableRow(y);
    for (int x = 0; x < width; ++x) {
      target[x] = source[x * 2];
    }
  }
  return image;
}

// Layouts without a reader of their own go through Qt's conversion.
LuminanceImage fromConvertedImage(const QVideoFrame& frame) {
  const QImage image = frame.toImage().convertToFormat(QImage::Format_RGBA8888);
  if (image.isNull()) {
    return {};
  }
  return fromRgb(image.width(), image.height(), &brightnessOfRow<0, 1, 2>,
                 [&image](int y) { return image.constScanLine(y); });
}
} // namespace

LuminanceImage LuminanceImage::blank(int width, int height) {
  LuminanceImage image;
  image.width_ = width;
  image.height_ = height;
  image.rowStride_ = width;
  image.pixels_.resize(std::size_t(width) * std::size_t(height));
  image.first_ = image.pixels_.data();
  return image;
}

LuminanceImage LuminanceImage::lent(std::shared_ptr<const void> keeper, const std::uint8_t* firstRow,
                                    int width, int height, int rowStride) {
  LuminanceImage image;
  image.width_ = width;
  image.height_ = height;
  image.rowStride_ = rowStride;
  image.first_ = firstRow;
  image.keeper_ = std::move(keeper);
  return image;
}

LuminanceImage luminanceOf(const QVideoFrame& frame) {
  if (!frame.isValid() || frame.width() <= 0 || frame.height() <= 0) {
    return {};
  }
  const Format format = frame.pixelFormat();
  const RowConverter rgb = rgbRowConverterOf(format);
  const bool luma = hasLumaPlane(format);
  const std::optional<int> interleaved = interleavedLumaOffsetOf(format);
  if (!rgb && !luma && !interleaved) {
    return fromConvertedImage(frame);
  }
  const auto mapped = std::make_shared<const MappedFrame>(frame);
  if (!mapped->isMapped()) {
    return {};
  }
  if (luma) {
    return fromLumaPlane(mapped);
  }
  if (interleaved) {
    return fromInterleavedLuma(*mapped, *interleaved);
  }
  if (!mapped->covers(0, mapped->width() * 4, mapped->height())) {
    return {};
  }
  return fromRgb(mapped->width(), mapped->height(), rgb, [&mapped](int y) { return mapped->row(0, y); });
}
