#include "platform/linux/x11_error_trap.h"

#include <cstdio>
#include <cstdlib>

namespace aerolume::platform {
namespace {

// Errors since the innermost trap began.
int trappedErrors = 0;
// The window whose loss ends the process; 0: none.
unsigned long watchedWindow = 0;

int RecordXError(Display*, XErrorEvent* error) {
  const bool gone = error->error_code == BadWindow || error->error_code == BadDrawable;
  if (gone && watchedWindow != 0 && error->resourceid == watchedWindow) {
    // Returning would let the request that failed hand its caller values it never set.
    std::fflush(nullptr);
    std::_Exit(0);
  }
  ++trappedErrors;
  return 0;
}

}  // namespace

X11ErrorTrap::X11ErrorTrap(Display* display) : display_(display) {
  XSync(display_, False);
  previous_ = XSetErrorHandler(RecordXError);
  trappedErrors = 0;
}

X11ErrorTrap::~X11ErrorTrap() { XSetErrorHandler(previous_); }

bool X11ErrorTrap::Failed() {
  XSync(display_, False);
  return trappedErrors != 0;
}

void IgnoreXErrors() { XSetErrorHandler(RecordXError); }

X11WindowLossEndsProcess::X11WindowLossEndsProcess(unsigned long window) : watching_(window != 0) {
  if (!watching_) return;
  previousWindow_ = watchedWindow;
  watchedWindow = window;
  previousHandler_ = XSetErrorHandler(RecordXError);
}

X11WindowLossEndsProcess::~X11WindowLossEndsProcess() {
  if (!watching_) return;
  XSetErrorHandler(previousHandler_);
  watchedWindow = previousWindow_;
}

}  // namespace aerolume::platform
