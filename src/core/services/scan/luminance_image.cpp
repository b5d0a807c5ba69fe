#include "core/services/scan/luminance_image.h"

#include <QImage>
#include <QVideoFrame>

#include <algorithm>
#include <optional>

namespace {
using Format = QVideoFrameFormat::PixelFormat;

std::uint8_t brightness(int red, int green, int blue) {
  return static_cast<std::uint8_t>((red + 2 * green + blue) / 4);
}

// One row of four-byte pixels with the colours at the given byte offsets; fixed offsets let the
// compiler turn the loop into vector code.
template <int Red, int Green, int Blue> void brightnessOfRow(const uchar* source, std::uint8_t* target, int width) {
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

// Where the samples of a packed Y'CbCr picture sit: the plane, the byte offset of the first sample
// and the distance between samples, and how much smaller the chroma grid is.
struct YuvLayout {
  int lumaPlane, lumaOffset, lumaStep;
  int cbPlane, cbOffset;
  int crPlane, crOffset;
  int chromaStep, chromaShiftX, chromaShiftY;
};

std::optional<YuvLayout> packedYuvLayoutOf(Format format) {
  switch (format) {
  case Format::Format_YUYV:
    return YuvLayout{0, 0, 2, 0, 1, 0, 3, 4, 1, 0};
  case Format::Format_UYVY:
    return YuvLayout{0, 1, 2, 0, 0, 0, 2, 4, 1, 0};
  default:
    return std::nullopt;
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

// BT.601 in 8.8 fixed point, for studio-range and full-range samples.
struct YuvMatrix {
  int lumaBlack, luma, redCr, greenCb, greenCr, blueCb;
};
constexpr YuvMatrix studioRange{16, 298, 409, 100, 208, 516};
constexpr YuvMatrix fullRange{0, 256, 359, 88, 183, 454};

int channel(int fixedPoint) { return std::clamp((fixedPoint + 128) >> 8, 0, 255); }

// A mapped picture and the checks that keep every read inside its buffer.
class MappedFrame {
public:
  explicit MappedFrame(const QVideoFrame& frame) : frame_(frame), mapped_(frame_.map(QVideoFrame::ReadOnly)) {}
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
  const uchar* row(int plane, int y) const { return frame_.bits(plane) + qsizetype(y) * frame_.bytesPerLine(plane); }
  int bytesPerLine(int plane) const { return frame_.bytesPerLine(plane); }

  bool covers(int plane, int rowBytes, int rows) const {
    return plane < frame_.planeCount() && frame_.bits(plane) != nullptr && frame_.bytesPerLine(plane) >= rowBytes &&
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

// 16-bit grey is little-endian: its high byte comes second.
LuminanceImage fromGrey16(const MappedFrame& frame) {
  const int width = frame.width();
  const int height = frame.height();
  if (!frame.covers(0, width * 2, height)) {
    return {};
  }
  LuminanceImage image = LuminanceImage::blank(width, height);
  for (int y = 0; y < height; ++y) {
    const uchar* source = frame.row(0, y) + 1;
    std::uint8_t* target = image.mutableRow(y);
    for (int x = 0; x < width; ++x) {
      target[x] = source[x * 2];
    }
  }
  return image;
}

LuminanceImage fromYuv(const MappedFrame& frame, const YuvLayout& layout, const YuvMatrix& matrix) {
  const int width = frame.width();
  const int height = frame.height();
  const int chromaWidth = (width + (1 << layout.chromaShiftX) - 1) >> layout.chromaShiftX;
  const int chromaHeight = (height + (1 << layout.chromaShiftY) - 1) >> layout.chromaShiftY;
  const int lumaRowBytes = (width - 1) * layout.lumaStep + layout.lumaOffset + 1;
  const int chromaRowBytes = (chromaWidth - 1) * layout.chromaStep + std::max(layout.cbOffset, layout.crOffset) + 1;
  const bool lumaFits = frame.covers(layout.lumaPlane, lumaRowBytes, height);
  const bool chromaFits = frame.covers(layout.cbPlane, chromaRowBytes, chromaHeight) &&
                          frame.covers(layout.crPlane, chromaRowBytes, chromaHeight);
  if (!lumaFits || !chromaFits) {
    return {};
  }
  LuminanceImage image = LuminanceImage::blank(width, height);
  for (int y = 0; y < height; ++y) {
    const uchar* luma = frame.row(layout.lumaPlane, y) + layout.lumaOffset;
    const uchar* cbRow = frame.row(layout.cbPlane, y >> layout.chromaShiftY) + layout.cbOffset;
    const uchar* crRow = frame.row(layout.crPlane, y >> layout.chromaShiftY) + layout.crOffset;
    std::uint8_t* target = image.mutableRow(y);
    for (int x = 0; x < width; ++x) {
      const int chroma = (x >> layout.chromaShiftX) * layout.chromaStep;
      const int l = matrix.luma * (luma[x * layout.lumaStep] - matrix.lumaBlack);
      const int cb = cbRow[chroma] - 128;
      const int cr = crRow[chroma] - 128;
      target[x] = brightness(channel(l + matrix.redCr * cr), channel(l - matrix.greenCb * cb - matrix.greenCr * cr),
                             channel(l + matrix.blueCb * cb));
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
  const auto yuv = packedYuvLayoutOf(format);
  const bool luma = hasLumaPlane(format);
  if (!rgb && !yuv && !luma && format != Format::Format_Y16) {
    return fromConvertedImage(frame);
  }
  const auto mapped = std::make_shared<const MappedFrame>(frame);
  if (!mapped->isMapped()) {
    return {};
  }
  if (luma) {
    return fromLumaPlane(mapped);
  }
  if (rgb) {
    if (!mapped->covers(0, mapped->width() * 4, mapped->height())) {
      return {};
    }
    return fromRgb(mapped->width(), mapped->height(), rgb, [&mapped](int y) { return mapped->row(0, y); });
  }
  if (yuv) {
    const bool full = frame.surfaceFormat().colorRange() == QVideoFrameFormat::ColorRange_Full;
    return fromYuv(*mapped, *yuv, full ? fullRange : studioRange);
  }
  return fromGrey16(*mapped);
}
