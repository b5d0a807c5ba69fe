#include "ui/app/freed_memory_after_return.h"

#include "core/services/platform/freed_memory.h"
#include "ui/app/navigator.h"

#include <chrono>

namespace {

// As long as the web view's teardown waits: by then the page is drawn and the visitor looks at it.
constexpr std::chrono::seconds kAfterReturn{2};

} // namespace

FreedMemoryAfterReturn::FreedMemoryAfterReturn(Navigator& navigator) : QObject(&navigator) {
  due_.setSingleShot(true);
  due_.setInterval(kAfterReturn);
  connect(&due_, &QTimer::timeout, this, &returnFreedMemoryToTheSystem);
  connect(&navigator, &Navigator::returnedToFirstRoute, &due_, qOverload<>(&QTimer::start));
  connect(&navigator, &Navigator::routeCovered, this, [this, &navigator](QWidget* route) {
    if (navigator.isFirst(route)) {
      due_.stop();
    }
  });
}
