// The full-screen window's hold on the keyboard and pointer, its invisible cursor, and giving
// both up when a message box has to be answered above it.
#include <X11/Xlib.h>

#include <chrono>
#include <thread>

#include "platform/linux/x11_window_system.h"

namespace aerolume::platform {

void X11WindowSystem::GrabInput(unsigned long window) {
  Display* display = display_;
  XSetInputFocus(display, window, RevertToParent, CurrentTime);
  // Another program may hold a grab for a moment (an open menu); keep trying for about a second.
  bool keyboard = false, pointer = false;
  for (int attempt = 0; attempt < 100 && !(keyboard && pointer); ++attempt) {
    if (!keyboard) {
      keyboard = XGrabKeyboard(display, window, False, GrabModeAsync, GrabModeAsync, CurrentTime) ==
                 GrabSuccess;
    }
    if (!pointer) {
      pointer =
          XGrabPointer(display, window, False, ButtonPressMask | PointerMotionMask, GrabModeAsync,
                       GrabModeAsync, None, invisibleCursor_, CurrentTime) == GrabSuccess;
    }
    if (!(keyboard && pointer)) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  XFlush(display);
  if (auto own = own_.find(window); own != own_.end()) own->second.holdsInput = true;
}

void X11WindowSystem::HideCursor(unsigned long window) {
  Display* display = display_;
  if (!invisibleCursor_) {
    static const char kBlank[1] = {0};
    const Pixmap blank = XCreateBitmapFromData(display, window, kBlank, 1, 1);
    XColor black{};
    invisibleCursor_ = XCreatePixmapCursor(display, blank, blank, &black, &black, 0, 0);
    XFreePixmap(display, blank);
  }
  XDefineCursor(display, window, invisibleCursor_);
}

WindowHandle X11WindowSystem::FullScreenWindowHoldingInput() {
  for (const auto& [window, own] : own_) {
    if (own.fullScreen && own.holdsInput) return window;
  }
  return 0;
}

void X11WindowSystem::YieldToDialog(WindowHandle window) {
  auto own = own_.find(window);
  if (!display_ || own == own_.end() || !own->second.fullScreen) return;
  XUngrabKeyboard(display_, CurrentTime);
  XUngrabPointer(display_, CurrentTime);
  // The user needs the pointer to answer. The window goes above every other program's window,
  // and the keeper then puts it directly below each box the program shows until it goes, so that
  // only the sky is behind the box, whatever a window manager does with the box.
  XUndefineCursor(display_, window);
  XRaiseWindow(display_, window);
  XSync(display_, False);
  own->second.holdsInput = false;
  if (!boxKeeper_ || boxKeeper_->Saver() != window) {
    boxKeeper_.reset();
    boxKeeper_ = std::make_unique<X11BoxKeeper>(DisplayString(display_), window, lastInputTime_);
  }
}

}  // namespace aerolume::platform
