/*
 * The list shares ownership, so a video outlives its user.
 */
#include "support/fake_video_backend_factory.h"

std::shared_ptr<VideoBackend> FakeVideoBackendFactory::create(const QUrl& url) {
  created_.append(std::make_shared<FakeVideoBackend>(url));
  return created_.last();
}
