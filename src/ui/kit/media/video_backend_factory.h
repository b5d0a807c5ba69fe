#pragma once

#include "ui/kit/media/video_backend.h"

#include <QUrl>

#include <memory>

// Makes the videos of one playback technology; the video player asks it for one per address.
class VideoBackendFactory {
public:
  virtual ~VideoBackendFactory() = default;
  virtual std::shared_ptr<VideoBackend> create(const QUrl& url) = 0;
};
