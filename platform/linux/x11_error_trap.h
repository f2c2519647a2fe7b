// Runs X requests that may fail (a window of another program that has gone, a format a window
// cannot take) without Xlib's default handler ending the process. For X11 implementation files
// only: it brings in Xlib's header and its macros.
#pragma once

#include <X11/Xlib.h>

namespace aerolume::platform {

// Collects the X errors of the requests made on its display during its life; traps nest, and an
// error counts in every trap of its display that is alive. Puts its own handler in place each
// time, since a toolkit may have replaced it, and the previous one back afterwards. Traps live on
// the stack: the last one made is the first to go.
class X11ErrorTrap {
 public:
  explicit X11ErrorTrap(Display* display);
  ~X11ErrorTrap();
  X11ErrorTrap(const X11ErrorTrap&) = delete;
  X11ErrorTrap& operator=(const X11ErrorTrap&) = delete;

  // True when any request on the display since construction failed.
  bool Failed();

 private:
  // The handler: counts the error in the traps of its display (x11_error_trap.cpp).
  friend int RecordXError(Display* display, XErrorEvent* error);

  Display* display_;
  XErrorHandler previous_;
  X11ErrorTrap* outer_;  // the trap that was innermost before this one; null when none was
  int errors_ = 0;
};

// Installs a handler that only records errors, for errors outside any trap.
void IgnoreXErrors();

// For drawing into a window that another program may destroy at any moment, and whose loss is the
// run's normal end (a preview's, a daemon's). While it lives, an X error saying that `window` no
// longer exists (BadWindow, BadDrawable) ends the process at once with status 0, inside traps too;
// other errors are handled as before. Mesa's software GLX loader reads the window's size with
// XGetGeometry at the first drawing of each frame and, when that fails, goes on with an
// uninitialised size and corrupts the heap; the error reaches this handler inside that call,
// before Mesa can use the size. A window of 0 watches nothing.
class X11WindowLossEndsProcess {
 public:
  explicit X11WindowLossEndsProcess(unsigned long window);
  ~X11WindowLossEndsProcess();
  X11WindowLossEndsProcess(const X11WindowLossEndsProcess&) = delete;
  X11WindowLossEndsProcess& operator=(const X11WindowLossEndsProcess&) = delete;

 private:
  bool watching_;
  unsigned long previousWindow_ = 0;
  XErrorHandler previousHandler_ = nullptr;
};

}  // namespace aerolume::platform
