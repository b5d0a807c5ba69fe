#define ZX_USE_UTF8 1

#include "ui/kit/media/qr_code_view.h"

#include <QPainter>

#include <ZXing/BitMatrix.h>
#include <ZXing/MultiFormatWriter.h>

#include <algorithm>
#include <cmath>
#include <exception>

namespace {
constexpr int kQuietZone = 4;
// The writer's scale 0–8 maps in pairs onto L, M, Q, H.
constexpr int kEccLow = 1;
} // namespace

QrCodeView::QrCodeView(QWidget* parent) : QWidget(parent) {}

void QrCodeView::setText(const QString& text) {
  if (text == text_) {
    return;
  }
  text_ = text;
  side_ = 0;
  modules_.clear();
  if (!text.isEmpty()) {
    try {
      const ZXing::BitMatrix matrix = ZXing::MultiFormatWriter(ZXing::BarcodeFormat::QRCode)
                                          .setEncoding(ZXing::CharacterSet::UTF8)
                                          .setEccLevel(kEccLow)
                                          .setMargin(0)
                                          .encode(text.toStdString(), 0, 0);
      side_ = matrix.width();
      modules_.resize(static_cast<std::size_t>(side_) * side_);
      for (int y = 0; y < side_; ++y) {
        for (int x = 0; x < side_; ++x) {
          modules_[static_cast<std::size_t>(y) * side_ + x] = matrix.get(x, y);
        }
      }
    } catch (const std::exception&) {
      // A text beyond the largest code: nothing to show rather than a wrong code.
      side_ = 0;
      modules_.clear();
    }
  }
  update();
}

void QrCodeView::paintEvent(QPaintEvent*) {
  if (side_ == 0) {
    return;
  }
  const int cells = side_ + 2 * kQuietZone;
  const double available = std::min(width(), height());
  // Whole pixels per module keep the edges sharp; a place smaller than one pixel a module scales.
  const double module = available >= cells ? std::floor(available / cells) : available / cells;
  const double square = module * cells;
  const QPointF origin((width() - square) / 2, (height() - square) / 2);
  QPainter painter(this);
  painter.fillRect(QRectF(origin, QSizeF(square, square)), Qt::white);
  for (int y = 0; y < side_; ++y) {
    for (int x = 0; x < side_; ++x) {
      if (modules_[static_cast<std::size_t>(y) * side_ + x]) {
        painter.fillRect(QRectF(origin.x() + (x + kQuietZone) * module,
                                origin.y() + (y + kQuietZone) * module, module, module),
                         Qt::black);
      }
    }
  }
}
