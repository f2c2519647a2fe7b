// Prints the state of the X server's own screen saver as the MIT-SCREEN-SAVER extension reports
// it: "on" (blanking now), "off", "cycle" or "disabled" (no timeout set), followed by the blanking
// timeout in seconds that the server holds now. For the end-to-end tests.
//
//   x_screensaver_state
#include <X11/Xlib.h>
#include <X11/extensions/scrnsaver.h>

#include <cstdio>

int main() {
  Display* display = XOpenDisplay(nullptr);
  if (!display) {
    std::fprintf(stderr, "x_screensaver_state: no display\n");
    return 1;
  }
  int event = 0, error = 0;
  if (!XScreenSaverQueryExtension(display, &event, &error)) {
    std::fprintf(stderr, "x_screensaver_state: no MIT-SCREEN-SAVER extension\n");
    return 1;
  }
  XScreenSaverInfo* info = XScreenSaverAllocInfo();
  XScreenSaverQueryInfo(display, DefaultRootWindow(display), info);
  const char* state = "off";
  if (info->state == ScreenSaverOn) state = "on";
  else if (info->state == ScreenSaverCycle) state = "cycle";
  else if (info->state == ScreenSaverDisabled) state = "disabled";
  int timeout = 0, interval = 0, preferBlanking = 0, allowExposures = 0;
  XGetScreenSaver(display, &timeout, &interval, &preferBlanking, &allowExposures);
  std::printf("%s %d\n", state, timeout);
  XFree(info);
  XCloseDisplay(display);
  return 0;
}
