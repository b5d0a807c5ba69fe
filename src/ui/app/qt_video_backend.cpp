/*
 * Prepares a video in two steps, a HEAD request to its host and then the media player, and hands
 * on its frames. The time-out, the network reply, the player's status and errors, and release()
 * all end in settle(), where the first outcome wins and wakes the coroutine waiting in
 * initialize(). Volume, looping and playing do nothing while there is no player, so they belong
 * after initialize() has returned true.
 */
#include "ui/app/qt_video_backend.h"

#include <QAudioOutput>
#include <QMediaPlayer>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QVideoSink>

#include <QCoro/QCoroSignal>

QtVideoBackend::QtVideoBackend(QUrl url, std::chrono::milliseconds initializationTimeout)
    : url_(std::move(url)) {
  timeout_.setSingleShot(true);
  timeout_.setInterval(initializationTimeout);
  connect(&timeout_, &QTimer::timeout, this, [this] { settle(false); });
}

QCoro::Task<bool> QtVideoBackend::initialize() {
  // A further call while the first is pending sends no second request and waits for the same
  // outcome.
  if (!released_ && !network_) {
    timeout_.start();
    askHost();
  }
  // settled() is emitted once only, so waiting for it after the outcome is known would never end.
  if (!ready_) {
    co_await qCoro(this, &QtVideoBackend::settled);
  }
  // release() may come after a successful outcome but before this resumes, so released_ is checked
  // as well.
  co_return ready_.value_or(false) && !released_;
}

void QtVideoBackend::askHost() {
  network_ = new QNetworkAccessManager(this);
  QNetworkRequest request(url_);
  request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
  // Ends by itself, as the initialisation does; the video may be gone by then.
  request.setTransferTimeout(int(timeout_.interval()));
  QNetworkReply* reply = network_->head(request);
  connect(reply, &QNetworkReply::finished, this, [this, reply] {
    reply->deleteLater();
    // Any status will do: whether the video plays is the player's to find out.
    const bool answered = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid();
    if (!answered) {
      settle(false);
    } else if (!ready_) {
      // Reached only while the outcome is open: after a time-out or a release, a late answer makes
      // no player.
      startPlayer();
    }
  });
}

void QtVideoBackend::startPlayer() {
  player_ = new QMediaPlayer(this);
  sink_ = new QVideoSink(this);
  player_->setVideoSink(sink_);
  connect(sink_, &QVideoSink::videoFrameChanged, this, [this](const QVideoFrame& frame) {
    frame_ = frame;
    Q_EMIT frameChanged();
  });
  connect(player_, &QMediaPlayer::mediaStatusChanged, this, [this](QMediaPlayer::MediaStatus status) {
    if (status == QMediaPlayer::LoadedMedia || status == QMediaPlayer::BufferingMedia ||
        status == QMediaPlayer::BufferedMedia) {
      settle(true);
    } else if (status == QMediaPlayer::InvalidMedia) {
      settle(false);
    }
  });
  connect(player_, &QMediaPlayer::errorOccurred, this, [this] { settle(false); });
  player_->setSource(url_);
}

void QtVideoBackend::settle(bool ready) {
  if (ready_) {
    return;
  }
  // Set before the signal, so that whatever the signal runs already finds the outcome.
  ready_ = ready;
  timeout_.stop();
  Q_EMIT settled();
}

void QtVideoBackend::setVolume(qreal volume) {
  if (!player_) {
    return;
  }
  if (volume <= 0) {
    // The player lets go of the output before it is deleted; a later volume above zero makes a new
    // one.
    player_->setAudioOutput(nullptr);
    delete audio_;
    audio_ = nullptr;
    return;
  }
  if (!audio_) {
    audio_ = new QAudioOutput(this);
    player_->setAudioOutput(audio_);
  }
  audio_->setVolume(static_cast<float>(volume));
}

void QtVideoBackend::setLooping(bool looping) {
  if (player_) {
    player_->setLoops(looping ? QMediaPlayer::Infinite : QMediaPlayer::Once);
  }
}

void QtVideoBackend::play() {
  if (player_) {
    player_->play();
  }
}

QCoro::Task<> QtVideoBackend::pause() {
  if (player_) {
    player_->pause();
  }
  co_return;
}

void QtVideoBackend::release() {
  released_ = true;
  settle(false);
  if (player_) {
    player_->stop();
    // Later: this may run inside one of the player's own signals.
    player_->deleteLater();
  }
  frame_ = QVideoFrame();
}

QImage QtVideoBackend::frame() const {
  return frame_.toImage();
}
