#pragma once

#include <QString>
#include <QWidget>

#include <QCoro/QCoroTask>

#include <memory>

class VideoBackend;
class VideoBackendFactory;

// A server video played without sound in a loop, covering the widget. Its video is made when the
// player is first shown; a new address pauses and releases the old one before the next takes its
// place, and whatever the old one still completes is dropped. Until a video plays, and for good when
// it cannot (a failed initialisation, an address that is not https), a skeleton placeholder shows,
// unless the player is made without one: behind a page's content a lone square in the middle of the
// page would be a stray mark, and the page's own colour shows instead.
class NetworkVideoPlayer : public QWidget {
  Q_OBJECT
public:
  enum class Placeholder { skeleton, none };

  NetworkVideoPlayer(VideoBackendFactory& factory, QString url,
                     Placeholder placeholder = Placeholder::skeleton, QWidget* parent = nullptr);
  ~NetworkVideoPlayer() override;

  void setUrl(const QString& url);
  const QString& url() const { return url_; }
  bool isPlaying() const { return playing_; }

protected:
  void showEvent(QShowEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

private:
  QCoro::Task<> replace(quint64 generation);
  QCoro::Task<> start(quint64 generation);

  VideoBackendFactory& factory_;
  QString url_;
  Placeholder placeholder_;
  std::shared_ptr<VideoBackend> video_;
  // Counts the addresses taken on; completions of an earlier one are dropped.
  quint64 generation_ = 0;
  bool shown_ = false;
  bool playing_ = false;
};
