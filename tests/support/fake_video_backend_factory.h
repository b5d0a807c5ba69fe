#pragma once

#include "support/fake_video_backend.h"
#include "ui/kit/media/video_backend_factory.h"

#include <QList>

#include <memory>

// Makes fake videos and keeps every one it made, in order, so a test can drive and inspect them.
class FakeVideoBackendFactory : public VideoBackendFactory {
public:
  std::shared_ptr<VideoBackend> create(const QUrl& url) override;

  const QList<std::shared_ptr<FakeVideoBackend>>& created() const { return created_; }

private:
  QList<std::shared_ptr<FakeVideoBackend>> created_;
};
