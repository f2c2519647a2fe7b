// The X screen and the monitors that show it (RandR 1.5 monitors).
#include <X11/Xlib.h>
#include <X11/extensions/Xrandr.h>

#include <algorithm>

#include "platform/linux/x11_error_trap.h"
#include "platform/linux/x11_window_system.h"

namespace aerolume::platform {

ScreenSize X11WindowSystem::GetScreenSize() {
  Display* display = XDisplay();
  if (!display) return {};
  return {DisplayWidth(display, XScreen()), DisplayHeight(display, XScreen())};
}

std::vector<MonitorArea> X11WindowSystem::GetMonitors() {
  Display* display = XDisplay();
  if (!display) return {};
  std::vector<MonitorArea> monitors;
  int event = 0, error = 0, major = 0, minor = 0;
  // Monitors as RandR reports them need version 1.5 or later; an older server, or one without
  // RandR, falls through to the single whole-screen monitor below.
  if (XRRQueryExtension(display, &event, &error) && XRRQueryVersion(display, &major, &minor) &&
      (major > 1 || (major == 1 && minor >= 5))) {
    // Errors of the RandR requests are counted here instead of ending the process; any failure
    // discards the partial list at the check further down.
    X11ErrorTrap trap(display);
    int count = 0;
    if (XRRMonitorInfo* found =
            XRRGetMonitors(display, RootWindow(display, XScreen()), True, &count)) {
      for (int i = 0; i < count; ++i) {
        // Monitors with no area are skipped, so the list may still end up empty.
        if (found[i].width <= 0 || found[i].height <= 0) continue;
        monitors.push_back(
            {found[i].x, found[i].y, found[i].width, found[i].height, found[i].primary != 0});
      }
      XRRFreeMonitors(found);
    }
    if (trap.Failed()) monitors.clear();
  }
  // Fallback: a 1920x1080 screen becomes one primary monitor {0, 0, 1920, 1080}.
  if (monitors.empty()) {
    const ScreenSize screen = GetScreenSize();
    monitors.push_back({0, 0, screen.width, screen.height, true});
  }
  // Exactly one primary: the first one when the server names none.
  auto primary = std::find_if(monitors.begin(), monitors.end(),
                              [](const MonitorArea& m) { return m.primary; });
  // Clearing every flag first keeps one primary even when the server marks several: the first
  // marked one wins.
  for (MonitorArea& m : monitors) m.primary = false;
  (primary == monitors.end() ? monitors.front() : *primary).primary = true;
  return monitors;
}

}  // namespace aerolume::platform
