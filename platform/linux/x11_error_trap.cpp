#include "platform/linux/x11_error_trap.h"

#include <cstdio>
#include <cstdlib>

namespace aerolume::platform {
namespace {

// Xlib calls its error handler with the display and the error only, so the handler finds who
// listens here; what each trap has seen is the trap's own.
struct ErrorListeners {
  X11ErrorTrap* innermostTrap = nullptr;  // the last trap made that is still alive
  unsigned long watchedWindow = 0;        // the window whose loss ends the process; 0: none
};
ErrorListeners listeners;

}  // namespace

int RecordXError(Display* display, XErrorEvent* error) {
  const bool gone = error->error_code == BadWindow || error->error_code == BadDrawable;
  if (gone && listeners.watchedWindow != 0 && error->resourceid == listeners.watchedWindow) {
    // Returning would let the request that failed hand its caller values it never set.
    std::fflush(nullptr);
    std::_Exit(0);
  }
  for (X11ErrorTrap* trap = listeners.innermostTrap; trap != nullptr; trap = trap->outer_) {
    if (trap->display_ == display) ++trap->errors_;
  }
  return 0;
}

X11ErrorTrap::X11ErrorTrap(Display* display)
    : display_(display), previous_(nullptr), outer_(listeners.innermostTrap) {
  // Errors of earlier requests reach the handler that was in place when they were made.
  XSync(display_, False);
  previous_ = XSetErrorHandler(RecordXError);
  listeners.innermostTrap = this;
}

X11ErrorTrap::~X11ErrorTrap() {
  XSetErrorHandler(previous_);
  listeners.innermostTrap = outer_;
}

bool X11ErrorTrap::Failed() {
  XSync(display_, False);
  return errors_ != 0;
}

void IgnoreXErrors() { XSetErrorHandler(RecordXError); }

X11WindowLossEndsProcess::X11WindowLossEndsProcess(unsigned long window) : watching_(window != 0) {
  if (!watching_) return;
  previousWindow_ = listeners.watchedWindow;
  listeners.watchedWindow = window;
  previousHandler_ = XSetErrorHandler(RecordXError);
}

X11WindowLossEndsProcess::~X11WindowLossEndsProcess() {
  if (!watching_) return;
  XSetErrorHandler(previousHandler_);
  listeners.watchedWindow = previousWindow_;
}

}  // namespace aerolume::platform
