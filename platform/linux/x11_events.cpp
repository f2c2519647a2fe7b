// The message queue: posted messages first, then X events translated into the saver's messages,
// and the wait between frames on the X connection.
#include <X11/Xlib.h>
#include <poll.h>

#include <algorithm>

#include "platform/linux/monotonic_clock.h"
#include "platform/linux/termination_signals.h"
#include "platform/linux/x11_window_system.h"

namespace aerolume::platform {
namespace {

std::optional<std::uint32_t> UserInputTime(const XEvent& event) {
  switch (event.type) {
    case KeyPress: return static_cast<std::uint32_t>(event.xkey.time);
    case ButtonPress: return static_cast<std::uint32_t>(event.xbutton.time);
    case MotionNotify: return static_cast<std::uint32_t>(event.xmotion.time);
    default: return std::nullopt;
  }
}

}  // namespace

std::optional<WindowMessage> X11WindowSystem::TakePosted(WindowHandle only) {
  for (auto it = posted_.begin(); it != posted_.end(); ++it) {
    if (only && it->window != only) continue;
    const WindowMessage message = *it;
    posted_.erase(it);
    return message;
  }
  return std::nullopt;
}

bool X11WindowSystem::HasPosted(WindowHandle only) const {
  return std::any_of(posted_.begin(), posted_.end(),
                     [only](const WindowMessage& m) { return !only || m.window == only; });
}

bool X11WindowSystem::HasQueuedEvent(WindowHandle only) {
  // Sends what is buffered and reads what has arrived, then looks at the queue.
  if (!only) return XEventsQueued(display_, QueuedAfterFlush) > 0;
  struct Search {
    WindowHandle window;
    bool found = false;
  } search{only};
  // A predicate that never takes an event: the queue is only looked through.
  auto look = [](Display*, XEvent* e, XPointer arg) -> Bool {
    auto* s = reinterpret_cast<Search*>(arg);
    if (e->xany.window == s->window) s->found = true;
    return False;
  };
  XEvent unused;
  XCheckIfEvent(display_, &unused, look, reinterpret_cast<XPointer>(&search));
  return search.found;
}

std::optional<WindowMessage> X11WindowSystem::PeekMessage(WindowHandle only) {
  if (auto message = TakePosted(only)) return message;
  if (!display_) return std::nullopt;
  if (!only) {
    PollMonitorPower();
    if (auto message = TakePosted(0)) return message;
  }
  XEvent event;
  if (only) {
    auto forWindow = [](Display*, XEvent* e, XPointer arg) -> Bool {
      return e->xany.window == *reinterpret_cast<WindowHandle*>(arg) ? True : False;
    };
    while (XCheckIfEvent(display_, &event, forWindow, reinterpret_cast<XPointer>(&only))) {
      if (auto message = Translate(event)) return message;
    }
    return std::nullopt;
  }
  while (XPending(display_) > 0) {
    XNextEvent(display_, &event);
    if (auto message = Translate(event)) return message;
    if (auto message = TakePosted(0)) return message;
  }
  return std::nullopt;
}

void X11WindowSystem::WaitForMessage(std::int64_t timeoutMs, WindowHandle only) {
  if (HasPosted(only)) return;
  timeoutMs = std::max<std::int64_t>(timeoutMs, 0);
  // A caught termination signal makes this readable: one that came after the caller last looked
  // ends the wait at once instead of being noticed only after it.
  pollfd watched[2] = {{TerminationWakeDescriptor(), POLLIN, 0}, {-1, POLLIN, 0}};
  if (!display_) {
    // Nothing can arrive without a connection: only the time passes (a signal cuts it short).
    if (timeoutMs > 0)
      poll(watched, 1, static_cast<int>(std::min<std::int64_t>(timeoutMs, 60'000)));
    return;
  }
  if (HasQueuedEvent(only)) return;
  // DPMS sends no events: wake up when its level is due to be read again.
  if (!only && WatchesPower()) timeoutMs = std::min(timeoutMs, MsUntilPowerPoll());
  watched[1].fd = ConnectionNumber(display_);
  // Returns on input, on the timeout, or early on a signal (EINTR): the caller looks again.
  poll(watched, 2, static_cast<int>(std::min<std::int64_t>(timeoutMs, 60'000)));
}

std::optional<WindowMessage> X11WindowSystem::Translate(XEvent& event) {
  const WindowHandle window = event.xany.window;

  // A preview fills its parent, whoever made the parent.
  if (event.type == ConfigureNotify) {
    for (const auto& [child, own] : own_) {
      if (own.parent != window) continue;
      XResizeWindow(display_, child, event.xconfigure.width, event.xconfigure.height);
    }
  }

  // Structure events about a preview's parent of another program.
  if (!own_.count(window)) {
    auto known = foreign_.find(window);
    if (known == foreign_.end()) return std::nullopt;
    switch (event.type) {
      case DestroyNotify:
        known->second.exists = false;
        known->second.viewable = false;
        known->second.checkedAtMs = MonotonicMs();
        break;
      case UnmapNotify:
      case MapNotify:
      case ReparentNotify:
        known->second.checkedAtMs = -1;  // viewable depends on ancestors too: ask the server
        break;
      default: break;
    }
    return std::nullopt;
  }

  OwnWindow& own = own_[window];
  // A message box shown for this input takes the focus with its time (x11_box_keeper.h).
  if (const std::optional<std::uint32_t> time = UserInputTime(event)) lastInputTime_ = *time;
  switch (event.type) {
    case KeyPress:
      return WindowMessage{window, (event.xkey.state & Mod1Mask) ? Msg::SysKeyDown : Msg::KeyDown,
                           static_cast<std::int64_t>(event.xkey.keycode), 0};
    case ButtonPress: {
      Msg message = Msg::Other;
      if (event.xbutton.button == Button1) message = Msg::LButtonDown;
      else if (event.xbutton.button == Button2) message = Msg::MButtonDown;
      else if (event.xbutton.button == Button3) message = Msg::RButtonDown;
      return WindowMessage{window, message, 0, MakeLParam(event.xbutton.x, event.xbutton.y)};
    }
    case MotionNotify:
      return WindowMessage{window, Msg::MouseMove, 0, MakeLParam(event.xmotion.x, event.xmotion.y)};
    case Expose:
      if (event.xexpose.count != 0) return std::nullopt;
      return WindowMessage{window, Msg::Paint, 0, 0};
    case ConfigureNotify:
      if (event.xconfigure.width == own.width && event.xconfigure.height == own.height)
        return std::nullopt;
      own.width = event.xconfigure.width;
      own.height = event.xconfigure.height;
      return WindowMessage{window, Msg::Size, 0, MakeLParam(own.width, own.height)};
    case FocusOut: {
      // Only a real move of the focus elsewhere: not our own grabs, not within the window.
      const bool realMove =
          event.xfocus.mode == NotifyNormal || event.xfocus.mode == NotifyWhileGrabbed;
      const bool leftWindow =
          event.xfocus.detail == NotifyAncestor || event.xfocus.detail == NotifyVirtual ||
          event.xfocus.detail == NotifyNonlinear || event.xfocus.detail == NotifyNonlinearVirtual;
      if (own.fullScreen && realMove && leftWindow)
        return WindowMessage{window, Msg::Activate, 0, 0};
      return std::nullopt;
    }
    case MapNotify: own.mapped = true; return std::nullopt;
    case UnmapNotify:
      // The program never unmaps its own windows: someone else hid it.
      own.mapped = false;
      if (own.fullScreen) return WindowMessage{window, Msg::Activate, 0, 0};
      return std::nullopt;
    case DestroyNotify:
      // Destroyed from outside, with its parent: the procedure hears of it as of any destruction.
      if (event.xdestroywindow.window == window) {
        WindowProc proc = own.proc;
        if (proc) proc({window, Msg::Destroy, 0, 0});
        if (proc) proc({window, Msg::NcDestroy, 0, 0});
        ForgetWindow(window);
      }
      return std::nullopt;
    case ClientMessage:
      if (static_cast<unsigned long>(event.xclient.data.l[0]) == deleteWindowAtom_) {
        return WindowMessage{window, Msg::Close, 0, 0};
      }
      return std::nullopt;
    default: return std::nullopt;
  }
}

void X11WindowSystem::DispatchMessage(const WindowMessage& message) {
  auto own = own_.find(message.window);
  if (own == own_.end()) return;
  if (own->second.proc) {
    WindowProc proc = own->second.proc;  // the procedure may destroy its window
    proc(message);
  } else if (message.message == Msg::Close) {
    DestroyWindow(message.window);  // the test window's default: closing destroys it
  }
}

void X11WindowSystem::PostMessage(WindowHandle window, Msg message, std::int64_t wParam,
                                  std::int64_t lParam) {
  if (own_.count(window)) posted_.push_back({window, message, wParam, lParam});
}

void X11WindowSystem::SendMessage(WindowHandle window, Msg message, std::int64_t wParam,
                                  std::int64_t lParam) {
  DispatchMessage({window, message, wParam, lParam});
}

}  // namespace aerolume::platform
