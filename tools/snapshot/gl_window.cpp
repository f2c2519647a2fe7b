/*
 * Opens an X display, picks the renderer's pixel format, creates an undecorated window with a
 * colormap of the chosen visual, waits until the server has mapped it and makes a GL context
 * current on it. Present swaps that window's buffers. Open has to succeed before Present or Dc
 * refer to anything real. The destructor frees the context, window and colormap on the same
 * display connection and closes that connection last.
 */
#include "tools/snapshot/gl_window.h"

#include "render/linux/chosen_visual.h"

#include <X11/Xlib.h>

namespace aerolume::tools {

GlWindow::~GlWindow() {
  // When Open never got a display there is nothing to free; everything else is released before
  // XCloseDisplay, since each of those calls needs the connection.
  if (display_ == nullptr) return;
  render::DestroyContext(display_, context_);
  if (window_ != 0) XDestroyWindow(display_, window_);
  if (colormap_ != 0) XFreeColormap(display_, colormap_);
  XCloseDisplay(display_);
}

void GlWindow::Present() {
  if (display_ != nullptr && window_ != 0) glXSwapBuffers(display_, window_);
}

std::string GlWindow::Open(int width, int height) {
  display_ = XOpenDisplay(nullptr);
  if (display_ == nullptr) return "cannot open the X display (is DISPLAY set?)";
  const int screen = DefaultScreen(display_);
  choice_ = render::ChoosePixelFormat(display_, screen);
  if (!choice_) return "the X display offers no double-buffered RGBA OpenGL visual";
  render::VisualInfoPtr visual = render::ChosenVisual(display_, *choice_);
  if (!visual) return "the chosen OpenGL configuration has no X visual";

  const Window root = RootWindow(display_, screen);
  // A window whose visual differs from the root's needs a colormap of that visual; AllocNone
  // leaves its entries unallocated.
  colormap_ = XCreateColormap(display_, root, visual->visual, AllocNone);
  XSetWindowAttributes attributes{};
  attributes.colormap = colormap_;
  attributes.border_pixel = 0;
  attributes.override_redirect = True;  // no window manager placement or decoration
  attributes.event_mask = StructureNotifyMask;
  window_ =
      XCreateWindow(display_, root, 0, 0, static_cast<unsigned>(width),
                    static_cast<unsigned>(height), 0, visual->depth, InputOutput, visual->visual,
                    CWColormap | CWBorderPixel | CWOverrideRedirect | CWEventMask, &attributes);
  XMapWindow(display_, window_);
  XEvent event;
  // XWindowEvent blocks, and StructureNotifyMask in the event mask makes MapNotify arrive here;
  // other structure events are skipped until the window is mapped and ready for the context.
  do {
    XWindowEvent(display_, window_, StructureNotifyMask, &event);
  } while (event.type != MapNotify);

  context_ = render::CreateCurrentContext(Dc(), *choice_);
  if (context_ == nullptr) return "cannot create an OpenGL context for the window";
  return {};
}

}  // namespace aerolume::tools
