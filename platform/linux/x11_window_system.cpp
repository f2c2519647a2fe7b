// The X11 layer's display connection: opened on first use, closed with the layer.
#include "platform/linux/x11_window_system.h"

#include <X11/Xlib.h>
#include <X11/extensions/dpms.h>

#include "platform/linux/x11_error_trap.h"

namespace aerolume::platform {

X11WindowSystem::X11WindowSystem(PowerReading readPower) : readPower_(std::move(readPower)) {}

X11WindowSystem::~X11WindowSystem() {
  boxKeeper_.reset();
  if (!display_) return;
  // Closing the connection destroys the windows; the server's blanking is ours to give back.
  RestoreBlanking();
  XCloseDisplay(display_);
}

Display* X11WindowSystem::XDisplay() {
  if (!openTried_) {
    openTried_ = true;
    display_ = XOpenDisplay(nullptr);
    if (display_) {
      IgnoreXErrors();
      deleteWindowAtom_ = XInternAtom(display_, "WM_DELETE_WINDOW", False);
      int event = 0, error = 0;
      dpmsUsable_ = DPMSQueryExtension(display_, &event, &error) && DPMSCapable(display_);
    }
  }
  return display_;
}

int X11WindowSystem::XScreen() {
  Display* display = XDisplay();
  return display ? DefaultScreen(display) : 0;
}

}  // namespace aerolume::platform
