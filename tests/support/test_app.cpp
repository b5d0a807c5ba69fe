#include "support/test_app.h"

#include "ui/app/navigator.h"
#include "ui/kit/feedback/notification_host.h"
#include "ui/shell/start_page_routes.h"

#include <QVBoxLayout>

TestApp::TestApp(const QString& envText, const Clock* clock, TimerDurations durations,
                 HttpClientSettings http)
    : context_(envText, clock, durations, std::move(http)), window_(std::make_unique<QWidget>()),
      navigator_(new Navigator(window_.get())), notifications_(new NotificationHost(window_.get())) {
  // The navigator fills the window as in the shell, so a test sizes the window only.
  auto* layout = new QVBoxLayout(window_.get());
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(navigator_);
  window_->resize(1280, 800);
  context_->attachShell(*navigator_, *notifications_, routeForStartPage);
}
