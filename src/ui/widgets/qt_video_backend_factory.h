#pragma once

#include "ui/widgets/video_backend_factory.h"

#include <chrono>

// The product's videos: Qt Multimedia, each initialisation bounded in time.
class QtVideoBackendFactory : public VideoBackendFactory {
public:
  explicit QtVideoBackendFactory(std::chrono::milliseconds initializationTimeout = std::chrono::seconds(30));

  std::shared_ptr<VideoBackend> create(const QUrl& url) override;

private:
  std::chrono::milliseconds initializationTimeout_;
};
