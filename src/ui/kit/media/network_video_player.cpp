/*
 * Drives one backend video at a time and paints its current frame, or a placeholder square. The
 * first show event or a later address change raises generation_ and spawns a coroutine with that
 * number; after waiting, the coroutine compares the two and stops if a newer run has begun.
 * playing_ is set only at the end of start() and decides whether paintEvent() asks for a frame.
 */
#include "ui/kit/media/network_video_player.h"

#include "core/async/spawn.h"
#include "ui/kit/media/image_fit.h"
#include "ui/kit/media/video_backend_factory.h"
#include "ui/kit/widget_tasks.h"
#include "ui/theming/app_color_theme.h"

#include <QPainter>
#include <QUrl>

namespace {

constexpr QSizeF kSkeletonSize{48, 48};
constexpr qreal kSkeletonRadius = 4;

// The old video ends even when its player goes away meanwhile.
QCoro::Task<> pauseAndRelease(std::shared_ptr<VideoBackend> video) {
  // The shared_ptr parameter is held in the coroutine frame, which keeps the video alive across
  // the pause.
  co_await video->pause();
  video->release();
}

} // namespace

NetworkVideoPlayer::NetworkVideoPlayer(VideoBackendFactory& factory, QString url, Placeholder placeholder,
                                       QWidget* parent)
    : QWidget(parent), factory_(factory), url_(std::move(url)), placeholder_(placeholder) {
  setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
}

NetworkVideoPlayer::~NetworkVideoPlayer() {
  if (video_) {
    video_->release();
  }
}

void NetworkVideoPlayer::setUrl(const QString& url) {
  if (url == url_) {
    return;
  }
  url_ = url;
  // Before the first show only the address is stored; showEvent() then starts with the latest one.
  if (shown_) {
    spawn(replace(++generation_));
  }
}

void NetworkVideoPlayer::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (!shown_) {
    shown_ = true;
    spawn(start(++generation_));
  }
}

QCoro::Task<> NetworkVideoPlayer::replace(quint64 generation) {
  playing_ = false;
  update();
  // video_ is emptied before the wait, so a second address change during the pause finds nothing
  // to release twice.
  if (const std::shared_ptr<VideoBackend> old = std::exchange(video_, nullptr)) {
    co_await whileAlive(this, pauseAndRelease(old));
  }
  if (generation == generation_) {
    co_await start(generation);
  }
}

QCoro::Task<> NetworkVideoPlayer::start(quint64 generation) {
  const QUrl address(url_);
  if (address.scheme() != QStringLiteral("https") || address.host().isEmpty()) {
    co_return;
  }
  const std::shared_ptr<VideoBackend> video = factory_.create(address);
  // Stored before the initialisation is awaited, so that replace() or the destructor can release
  // it meanwhile.
  video_ = video;
  connect(video.get(), &VideoBackend::frameChanged, this, qOverload<>(&QWidget::update));
  const bool ready = co_await whileAlive(this, video->initialize());
  if (generation != generation_) {
    // A later address took over: this video has already been released.
    co_return;
  }
  if (!ready) {
    video->release();
    video_.reset();
    co_return;
  }
  video->setVolume(0);
  video->setLooping(true);
  video->play();
  playing_ = true;
  update();
}

void NetworkVideoPlayer::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // The frame can still be null after playing_ is set; the placeholder then stays until the first
  // picture arrives.
  const QImage frame = playing_ && video_ ? video_->frame() : QImage();
  if (!frame.isNull()) {
    painter.setClipRect(rect());
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(fittedRect(ImageFit::cover, frame.size(), rect(), Qt::AlignCenter), frame);
    return;
  }
  if (placeholder_ == Placeholder::none) {
    return;
  }
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(AppColorTheme().surface);
  QRectF skeleton(QPointF(), kSkeletonSize);
  skeleton.moveCenter(QRectF(rect()).center());
  painter.drawRoundedRect(skeleton, kSkeletonRadius, kSkeletonRadius);
}
