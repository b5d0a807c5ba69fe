/*
 * Shows a picture in rising quality as a stack of layers: an inline preview, a blurred thumbnail
 * and the full rendition, or a single SVG. The constructor starts the fetches; each coroutine adds
 * a layer if its bytes can be drawn and then reports to settleFetch(), which puts in a placeholder
 * when all are over and the stack is empty. addLayer() fades a layer in if the widget is visible,
 * and paintEvent() draws from the bottom up. The topmost layer decides stage() and the natural
 * size.
 */
#include "ui/kit/media/cached_progressive_image.h"

#include "core/async/spawn.h"
#include "ui/kit/media/image_blur.h"
#include "ui/kit/widget_tasks.h"

#include <QBuffer>
#include <QImageReader>
#include <QPainter>
#include <QSvgRenderer>
#include <QUrl>
#include <QVariantAnimation>
#include <QtConcurrent/QtConcurrentRun>

#include <QCoro/QCoroFuture>

#include <cmath>

namespace {

constexpr int kFadeMilliseconds = 500;
constexpr qreal kThumbnailBlurSigma = 20;
// A blur made for a scale this close to the drawn one is kept.
constexpr qreal kBlurTolerance = 0.1;

// Runs on a pool thread, so it works on nothing but the bytes it is given. Bytes that are no
// readable picture give a null image.
QImage decodePicture(const QByteArray& bytes) {
  QBuffer buffer;
  buffer.setData(bytes);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer);
  reader.setAutoTransform(true);
  return reader.read();
}

// Large renditions take tens of milliseconds to decode: not on the event loop.
QCoro::Task<QImage> decodedInBackground(QByteArray bytes) {
  co_return co_await QtConcurrent::run(decodePicture, std::move(bytes));
}

} // namespace

// One stage of the picture, drawn from the vector if there is one and from the image otherwise. It
// owns its fade, so dropping a layer also ends its animation.
struct CachedProgressiveImage::Layer {
  Stage stage = Stage::none;
  QImage picture;
  std::unique_ptr<QSvgRenderer> vector;
  ImageFit fit = ImageFit::contain;
  Qt::Alignment alignment = Qt::AlignCenter;
  qreal opacity = 1;
  std::unique_ptr<QVariantAnimation> fade;
  // The thumbnail's blur, for the scale it was last drawn at.
  QImage blurred;
  // The strength the kept blur was made with, in the thumbnail's own pixels.
  qreal blurSigma = 0;

  QSizeF naturalSize() const { return vector ? QSizeF(vector->defaultSize()) : QSizeF(picture.size()); }
};

CachedProgressiveImage::CachedProgressiveImage(ImageSource& images, std::optional<ImageModel> image,
                                               std::optional<qreal> height, std::optional<qreal> width,
                                               ImageFit fit, Qt::Alignment alignment, QWidget* parent)
    : QWidget(parent), images_(images), height_(height), width_(width), fit_(fit), alignment_(alignment) {
  if (!image || image->isVideo) {
    // With nothing to fetch this leads straight to the placeholder.
    settleFetch();
  } else if (const QString url = image->url.value_or(QString()).trimmed();
             url.endsWith(QStringLiteral(".svg"))) {
    ownWidth_ = image->width;
    fetchesRunning_ = 1;
    spawn(loadSvg(url));
  } else {
    ownWidth_ = image->width;
    if (image->base64) {
      auto preview = std::make_unique<Layer>();
      preview->stage = Stage::preview;
      preview->picture = QImage::fromData(*image->base64);
      preview->fit = ImageFit::cover;
      if (!preview->picture.isNull()) {
        addLayer(std::move(preview));
      }
    }
    // Both fetches are counted before the first starts. Were only the thumbnail counted and it
    // failed at once, the placeholder would come up with the full picture still to be loaded.
    fetchesRunning_ = 2;
    spawn(loadPicture(Stage::thumbnail, image->smallPath));
    spawn(loadPicture(Stage::full, image->largePath));
  }
  // A size it is given is as much as it takes; without one it takes what it gets.
  const bool wide = width_ || ownWidth_ > 0;
  setSizePolicy(wide ? QSizePolicy::Maximum : QSizePolicy::Expanding,
                height_ ? QSizePolicy::Maximum : QSizePolicy::Expanding);
}

CachedProgressiveImage::~CachedProgressiveImage() = default;

CachedProgressiveImage::Stage CachedProgressiveImage::stage() const {
  return layers_.empty() ? Stage::none : layers_.back()->stage;
}

QSize CachedProgressiveImage::sizeHint() const {
  const QSizeF natural = layers_.empty() ? QSizeF() : layers_.back()->naturalSize();
  const qreal height = height_.value_or(natural.height());
  qreal width = natural.width();
  if (width_) {
    width = *width_;
  } else if (ownWidth_ > 0) {
    width = ownWidth_;
  } else if (natural.height() > 0) {
    // Keeps the proportions: an 800 x 400 picture at a given height of 100 asks for a width of
    // 200.
    width = natural.width() * height / natural.height();
  }
  return QSizeF(width, height).toSize();
}

QCoro::Task<> CachedProgressiveImage::loadPicture(Stage rendition, QString address) {
  const QUrl url(address);
  const std::optional<QByteArray> bytes = co_await whileAlive(this, images_.load(url));
  if (bytes) {
    auto layer = std::make_unique<Layer>();
    layer->stage = rendition;
    layer->picture = co_await whileAlive(this, decodedInBackground(*bytes));
    layer->fit = fit_;
    layer->alignment = alignment_;
    // Looked at only after the decoding, since the full picture may have arrived while the
    // thumbnail was being loaded or decoded.
    const bool superseded = rendition == Stage::thumbnail && stage() == Stage::full;
    if (layer->picture.isNull()) {
      // Only bytes that arrived but cannot be decoded are forgotten; a load that brought none
      // skips this.
      images_.forget(url);
    } else if (!superseded) {
      addLayer(std::move(layer));
    }
  }
  // Reached after failures too: each fetch has to be counted down once, or the placeholder would
  // never get its turn.
  settleFetch();
}

QCoro::Task<> CachedProgressiveImage::loadSvg(QString address) {
  const QUrl url(address);
  const std::optional<QByteArray> bytes = co_await whileAlive(this, images_.load(url));
  if (bytes) {
    auto layer = std::make_unique<Layer>();
    layer->stage = Stage::svg;
    layer->vector = std::make_unique<QSvgRenderer>(*bytes);
    layer->fit = fit_;
    layer->alignment = alignment_;
    // A valid SVG can still lack a size of its own, and then there are no proportions to fit it
    // by.
    if (layer->vector->isValid() && !layer->vector->defaultSize().isEmpty()) {
      addLayer(std::move(layer));
    } else {
      images_.forget(url);
    }
  }
  settleFetch();
}

// Once every fetch is over and nothing could be drawn, the placeholder stands in.
void CachedProgressiveImage::settleFetch() {
  if (fetchesRunning_ > 0) {
    --fetchesRunning_;
  }
  if (fetchesRunning_ > 0 || !layers_.empty()) {
    return;
  }
  // The width belonged to the missing picture; without it sizeHint() goes by the placeholder's
  // proportions unless a width was given.
  ownWidth_ = 0;
  auto placeholder = std::make_unique<Layer>();
  placeholder->stage = Stage::placeholder;
  placeholder->picture = QImage(QStringLiteral(":/bundle/images/image_placeholder.png"));
  placeholder->fit = fit_;
  addLayer(std::move(placeholder));
}

void CachedProgressiveImage::addLayer(std::unique_ptr<Layer> layer) {
  // The fade's callback keeps this pointer. It stays good when the stack grows, as the layer
  // itself lives on the heap and owns the animation that calls back.
  Layer* added = layer.get();
  const Stage kind = added->stage;
  layers_.push_back(std::move(layer));
  // What is there before the first paint needs no entrance.
  if (isVisible()) {
    added->opacity = 0;
    added->fade = std::make_unique<QVariantAnimation>();
    added->fade->setStartValue(0.0);
    added->fade->setEndValue(1.0);
    added->fade->setDuration(kFadeMilliseconds);
    connect(added->fade.get(), &QVariantAnimation::valueChanged, this, [this, added](const QVariant& value) {
      added->opacity = value.toReal();
      update();
    });
    connect(added->fade.get(), &QVariantAnimation::finished, this, [this, kind] {
      if (kind == Stage::full) {
        dropLayersBelowFull();
      }
    });
    added->fade->start();
  } else if (kind == Stage::full) {
    dropLayersBelowFull();
  }
  updateGeometry();
  update();
  Q_EMIT stageChanged(kind);
}

// The full picture may have transparent parts: the stages below must not show through them.
void CachedProgressiveImage::dropLayersBelowFull() {
  // The full picture is the last layer here, because loadPicture() adds no thumbnail on top of it.
  layers_.erase(layers_.begin(), layers_.end() - 1);
}

void CachedProgressiveImage::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setClipRect(rect());
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  painter.setRenderHint(QPainter::Antialiasing);
  for (const auto& layer : layers_) {
    paintLayer(painter, *layer);
  }
}

void CachedProgressiveImage::paintLayer(QPainter& painter, Layer& layer) {
  const QRectF target = fittedRect(layer.fit, layer.naturalSize(), rect(), layer.alignment);
  if (target.isEmpty()) {
    return;
  }
  // Set for each layer, as the painter would otherwise keep the opacity of the one before.
  painter.setOpacity(layer.opacity);
  if (layer.vector) {
    layer.vector->render(&painter, target);
    return;
  }
  // A thumbnail is blurred only while it is the best stage there is; beneath a full picture that
  // is fading in it is drawn sharp.
  if (layer.stage != Stage::thumbnail || stage() == Stage::full) {
    painter.drawImage(target, layer.picture);
    return;
  }
  // The blur is as strong on screen whatever the thumbnail's own size.
  const qreal sigma = kThumbnailBlurSigma * layer.picture.width() / target.width();
  // A thumbnail 100 wide drawn 400 wide needs a sigma of 20 * 100 / 400 = 5. A blur made with 5.3
  // is kept, being within 0.5 of that, so small resizes do not blur the picture anew.
  if (layer.blurred.isNull() || std::abs(layer.blurSigma - sigma) > kBlurTolerance * sigma) {
    layer.blurred = blurred(layer.picture, sigma);
    layer.blurSigma = sigma;
  }
  painter.drawImage(target, layer.blurred);
}
