#include "ui/widgets/qt_video_backend_factory.h"

#include "ui/widgets/qt_video_backend.h"

QtVideoBackendFactory::QtVideoBackendFactory(std::chrono::milliseconds initializationTimeout)
    : initializationTimeout_(initializationTimeout) {}

std::shared_ptr<VideoBackend> QtVideoBackendFactory::create(const QUrl& url) {
  // Deleted on a later turn: the last owner may let go of it inside one of its signals.
  return {new QtVideoBackend(url, initializationTimeout_), [](VideoBackend* video) { video->deleteLater(); }};
}
