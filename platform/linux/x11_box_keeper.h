// Keeps the program's message boxes seen and answerable above a full-screen saver window, with a
// window manager or without one.
//
// A box is a top-level window of the dialog toolkit, made on the toolkit's own display connection
// and run by the toolkit's own loop: while it is up, the saver's loop does not run. So a thread
// with a connection of its own looks after it. Whenever a window of this process appears at the
// top level (the box itself on a bare server, else the frame a manager put it in), the saver's
// window goes directly below it, and again whenever anyone restacks: a manager stacks its frames
// among the windows it knows, and the saver's window, which no manager handles, may be left above
// them all. When the box appears it also gets the keyboard focus: through the manager's
// _NET_ACTIVE_WINDOW, with the time of the user's last input, where a manager offers it (a manager
// that prevents focus stealing leaves a box that comes unasked without it); directly where none
// does, or when the manager has not given it within a second (one still starting up may not even
// manage the box).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <thread>

namespace aerolume::platform {

class X11BoxKeeper {
 public:
  // Watches from now on, on its own connection to `display`, for boxes above `saver`.
  // `userTime`: the X server time of the user's last input to the saver (0: none seen yet).
  // When no connection can be made, nothing is watched.
  X11BoxKeeper(const std::string& display, unsigned long saver, std::uint32_t userTime);
  // Stops watching and closes the connection; the windows stay as they are.
  ~X11BoxKeeper();
  X11BoxKeeper(const X11BoxKeeper&) = delete;
  X11BoxKeeper& operator=(const X11BoxKeeper&) = delete;

  unsigned long Saver() const { return saver_; }

 private:
  struct Watch;  // the connection and what the thread knows (x11_box_keeper.cpp)

  unsigned long saver_;
  int stopFd_ = -1;  // written to end the thread's wait
  std::unique_ptr<Watch> watch_;
  std::thread thread_;
};

}  // namespace aerolume::platform
