/*
 * Sets every monitor that reports a usable brightness range to the same share of its own range.
 * The monitors are looked up afresh on each call and their handles closed again, so one attached
 * after find() is included in the next setBrightness().
 */
#include "core/services/platform/monitor_brightness_windows.h"

#include <windows.h>

#include <highlevelmonitorconfigurationapi.h>
#include <physicalmonitorenumerationapi.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#pragma comment(lib, "dxva2.lib")

namespace {

// Runs `use` on every physical monitor that reports a brightness range, with that range.
void forEachDimmableMonitor(const std::function<void(HANDLE, DWORD, DWORD)>& use) {
  std::vector<HMONITOR> displays;
  EnumDisplayMonitors(
      nullptr, nullptr,
      [](HMONITOR display, HDC, LPRECT, LPARAM found) -> BOOL {
        reinterpret_cast<std::vector<HMONITOR>*>(found)->push_back(display);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&displays));
  for (HMONITOR display : displays) {
    DWORD count = 0;
    // One display can stand for several physical monitors; a display that fails here is skipped
    // and the others still get their turn.
    if (!GetNumberOfPhysicalMonitorsFromHMONITOR(display, &count) || count == 0) {
      continue;
    }
    std::vector<PHYSICAL_MONITOR> monitors(count);
    if (!GetPhysicalMonitorsFromHMONITOR(display, count, monitors.data())) {
      continue;
    }
    for (const PHYSICAL_MONITOR& monitor : monitors) {
      DWORD minimum = 0;
      DWORD current = 0;
      DWORD maximum = 0;
      // The range must not be empty, which also keeps the unsigned subtraction in setBrightness()
      // from wrapping.
      if (GetMonitorBrightness(monitor.hPhysicalMonitor, &minimum, &current, &maximum) && maximum > minimum) {
        use(monitor.hPhysicalMonitor, minimum, maximum);
      }
    }
    // The handles end here, so the callback must not keep the one it is given.
    DestroyPhysicalMonitors(count, monitors.data());
  }
}

} // namespace

std::unique_ptr<MonitorBrightness> MonitorBrightness::find() {
  bool found = false;
  forEachDimmableMonitor([&found](HANDLE, DWORD, DWORD) { found = true; });
  return found ? std::make_unique<MonitorBrightness>() : nullptr;
}

void MonitorBrightness::setBrightness(double level) {
  const double share = std::clamp(level, 0.0, 1.0);
  forEachDimmableMonitor([share](HANDLE monitor, DWORD minimum, DWORD maximum) {
    // The share counts from the monitor's minimum: level 0.5 on a range of 20 to 100 gives 20 + 40
    // = 60.
    SetMonitorBrightness(monitor, minimum + static_cast<DWORD>(std::lround(share * (maximum - minimum))));
  });
}
