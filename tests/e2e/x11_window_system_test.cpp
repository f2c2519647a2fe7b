// The X11 window layer against a real X server (run under tests/support/with-xvfb): the windows it
// makes, how X events become saver messages, and windows of other programs that come and go. A
// second display connection plays the other programs and the user.
//
// gtest first: Xlib's macros (None, Bool) clash with its names.
#include <gtest/gtest.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xfixes.h>
#include <X11/extensions/Xrandr.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <optional>
#include <ostream>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "platform/linux/x11_error_trap.h"
#include "platform/linux/x11_window_system.h"
#include "platform/monitor_power.h"

namespace aerolume::platform {
namespace {

class X11Layer : public ::testing::Test {
 protected:
  void SetUp() override {
    other_ = XOpenDisplay(nullptr);
    ASSERT_NE(other_, nullptr) << "needs a display: run under tests/support/with-xvfb";
  }
  void TearDown() override {
    if (other_) XCloseDisplay(other_);
  }

  WindowProc Recorder() {
    return [this](const WindowMessage& m) { got_.push_back(m); };
  }
  // Drains the layer's queue, dispatching, until `done` holds (or a generous number of rounds).
  bool DrainUntil(const std::function<bool()>& done) {
    XSync(other_, False);
    for (int round = 0; round < 20000; ++round) {
      while (auto message = layer_.PeekMessage()) layer_.DispatchMessage(*message);
      if (done()) return true;
      XSync(layer_.XDisplay(), False);
    }
    return done();
  }
  bool Received(WindowHandle window, Msg message, std::int64_t wParam, std::int64_t lParam) {
    for (const WindowMessage& m : got_) {
      if (m.window == window && m.message == message && m.wParam == wParam && m.lParam == lParam)
        return true;
    }
    return false;
  }
  bool ReceivedKind(Msg message) {
    for (const WindowMessage& m : got_) {
      if (m.message == message) return true;
    }
    return false;
  }
  // A window of another program.
  Window OtherWindow(int width, int height, bool mapped) {
    const Window w =
        XCreateSimpleWindow(other_, DefaultRootWindow(other_), 20, 30, width, height, 0, 0, 0);
    if (mapped) XMapWindow(other_, w);
    XSync(other_, False);
    return w;
  }
  void Send(Window to, XEvent event) {
    event.xany.window = to;
    XSendEvent(other_, to, False, 0, &event);
    XSync(other_, False);
  }

  X11WindowSystem layer_;
  Display* other_ = nullptr;
  std::vector<WindowMessage> got_;
};

TEST_F(X11Layer, FullScreenWindowCoversTheScreenAndAnnouncesItself) {
  const ScreenSize screen = layer_.GetScreenSize();
  ASSERT_GT(screen.width, 0);
  const WindowHandle window = layer_.CreateSaverWindow(true, 0, 0, Recorder());
  ASSERT_NE(window, 0u);
  ASSERT_GE(got_.size(), 2u);
  EXPECT_EQ(got_[0].message, Msg::Create);
  EXPECT_EQ(got_[1].message, Msg::Size);
  EXPECT_EQ(got_[1].lParam, MakeLParam(screen.width, screen.height));

  XWindowAttributes attributes;
  ASSERT_TRUE(XGetWindowAttributes(other_, window, &attributes));
  EXPECT_EQ(attributes.x, 0);
  EXPECT_EQ(attributes.y, 0);
  EXPECT_EQ(attributes.width, screen.width);
  EXPECT_EQ(attributes.height, screen.height);
  EXPECT_TRUE(attributes.override_redirect) << "no window manager frame";
  EXPECT_EQ(attributes.map_state, IsViewable);
  EXPECT_TRUE(layer_.IsWindow(window));

  // The pointer's place when the window appeared is the first position it hears of.
  auto first = layer_.PeekMessage();
  ASSERT_TRUE(first);
  EXPECT_EQ(first->message, Msg::MouseMove);

  // Input belongs to the saver: nobody else can grab the keyboard or the pointer.
  EXPECT_EQ(XGrabKeyboard(other_, DefaultRootWindow(other_), False, GrabModeAsync, GrabModeAsync,
                          CurrentTime),
            AlreadyGrabbed);
}

struct InputCase {
  const char* name;
  int type;             // X event type
  unsigned int detail;  // key code or button
  unsigned int state;
  int x, y;
  int exposeCount;
  Msg expected;  // Msg::Create: nothing expected
  std::int64_t lParam;
};
void PrintTo(const InputCase& c, std::ostream* out) {
  *out << c.name;
}  // names the case in test lists

class X11Input : public X11Layer, public ::testing::WithParamInterface<InputCase> {};

TEST_P(X11Input, BecomesTheSaverMessage) {
  const InputCase& c = GetParam();
  const WindowHandle window = layer_.CreateSaverWindow(true, 0, 0, Recorder());
  ASSERT_NE(window, 0u);
  DrainUntil([] { return true; });
  got_.clear();

  XEvent event{};
  event.type = c.type;
  if (c.type == KeyPress) {
    event.xkey.keycode = c.detail;
    event.xkey.state = c.state;
  } else if (c.type == ButtonPress) {
    event.xbutton.button = c.detail;
    event.xbutton.x = c.x;
    event.xbutton.y = c.y;
  } else if (c.type == MotionNotify) {
    event.xmotion.x = c.x;
    event.xmotion.y = c.y;
  } else if (c.type == Expose) {
    event.xexpose.count = c.exposeCount;
  }
  Send(window, event);
  // A marker after it: once the marker is through, so is everything before.
  XEvent marker{};
  marker.type = Expose;
  marker.xexpose.count = 0;
  Send(window, marker);
  ASSERT_TRUE(DrainUntil([&] { return ReceivedKind(Msg::Paint); }));

  std::vector<Msg> kinds;
  for (const WindowMessage& m : got_) kinds.push_back(m.message);
  if (c.expected == Msg::Create) {
    EXPECT_EQ(kinds, std::vector<Msg>{Msg::Paint});
  } else {
    ASSERT_EQ(kinds.size(), 2u);
    EXPECT_EQ(kinds[0], c.expected);
    if (c.expected == Msg::MouseMove) {
      EXPECT_EQ(got_[0].lParam, c.lParam);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Events, X11Input,
    ::testing::Values(
        InputCase{"Key", KeyPress, 38, 0, 0, 0, 0, Msg::KeyDown, 0},
        InputCase{"AltKey", KeyPress, 38, Mod1Mask, 0, 0, 0, Msg::SysKeyDown, 0},
        InputCase{"ShiftKey", KeyPress, 38, ShiftMask, 0, 0, 0, Msg::KeyDown, 0},
        InputCase{"LeftButton", ButtonPress, Button1, 0, 5, 5, 0, Msg::LButtonDown, 0},
        InputCase{"MiddleButton", ButtonPress, Button2, 0, 5, 5, 0, Msg::MButtonDown, 0},
        InputCase{"RightButton", ButtonPress, Button3, 0, 5, 5, 0, Msg::RButtonDown, 0},
        InputCase{"Wheel", ButtonPress, Button4, 0, 5, 5, 0, Msg::Other, 0},
        InputCase{"Motion", MotionNotify, 0, 0, 700, 40, 0, Msg::MouseMove, MakeLParam(700, 40)},
        InputCase{"MotionOffWindow", MotionNotify, 0, 0, -20, 3, 0, Msg::MouseMove,
                  MakeLParam(-20, 3)},
        InputCase{"LastExposure", Expose, 0, 0, 0, 0, 0, Msg::Paint, 0},
        InputCase{"MoreExposuresToCome", Expose, 0, 0, 0, 0, 2, Msg::Create, 0}),
    [](const auto& info) { return info.param.name; });

TEST_F(X11Layer, FocusTakenElsewhereDeactivates) {
  const WindowHandle window = layer_.CreateSaverWindow(true, 0, 0, Recorder());
  DrainUntil([] { return true; });
  const Window elsewhere = OtherWindow(50, 50, true);
  XSetInputFocus(other_, elsewhere, RevertToParent, CurrentTime);
  EXPECT_TRUE(DrainUntil([&] { return Received(window, Msg::Activate, 0, 0); }));
}

TEST_F(X11Layer, HiddenBySomeoneElseDeactivates) {
  const WindowHandle window = layer_.CreateSaverWindow(true, 0, 0, Recorder());
  DrainUntil([] { return true; });
  XUnmapWindow(other_, window);
  EXPECT_TRUE(DrainUntil([&] { return Received(window, Msg::Activate, 0, 0); }));
}

// Top-level windows from the bottom of the stack up.
std::vector<Window> StackingOrder(Display* display) {
  Window root, parent, *children = nullptr;
  unsigned int count = 0;
  if (!XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count))
    return {};
  std::vector<Window> order(children, children + count);
  XFree(children);
  return order;
}

TEST_F(X11Layer, YieldingSaverGivesUpInputAndStaysBetweenOtherWindowsAndTheDialog) {
  const WindowHandle window = layer_.CreateSaverWindow(true, 0, 0, Recorder());
  DrainUntil([] { return true; });
  EXPECT_EQ(layer_.FullScreenWindowHoldingInput(), window);
  const Window otherProgram = OtherWindow(300, 300, true);  // came up above the saver
  layer_.YieldToDialog(window);
  EXPECT_EQ(layer_.FullScreenWindowHoldingInput(), 0u);
  const Window dialog = OtherWindow(200, 100, true);  // a box made after the yield

  const std::vector<Window> order = StackingOrder(other_);
  auto at = [&](Window w) { return std::find(order.begin(), order.end(), w) - order.begin(); };
  EXPECT_LT(at(otherProgram), at(window))
      << "no other program's window between the sky and the box";
  EXPECT_LT(at(window), at(dialog));
  EXPECT_EQ(XGrabKeyboard(other_, dialog, False, GrabModeAsync, GrabModeAsync, CurrentTime),
            GrabSuccess);
  XUngrabKeyboard(other_, CurrentTime);
  EXPECT_EQ(XGrabPointer(other_, dialog, False, ButtonPressMask, GrabModeAsync, GrabModeAsync, None,
                         None, CurrentTime),
            GrabSuccess);
  XUngrabPointer(other_, CurrentTime);
}

// A box of the dialog toolkit as a window manager shows it: the toolkit's window, named as made by
// process `pid` on this machine, inside a frame of the manager's, which it maps at the bottom of
// the stack (where openbox's frame came, below the saver that no manager knows of).
struct ManagedBox {
  Window frame, box;
};
ManagedBox ShowBoxAtTheBottom(Display* display, unsigned long pid) {
  const Window root = DefaultRootWindow(display);
  const Window frame = XCreateSimpleWindow(display, root, 100, 100, 300, 120, 0, 0, 0);
  const Window box = XCreateSimpleWindow(display, frame, 0, 20, 300, 100, 0, 0, 0);
  XChangeProperty(display, box, XInternAtom(display, "_NET_WM_PID", False), XA_CARDINAL, 32,
                  PropModeReplace, reinterpret_cast<unsigned char*>(&pid), 1);
  char host[256] = {};
  gethostname(host, sizeof host - 1);
  XChangeProperty(display, box, XA_WM_CLIENT_MACHINE, XA_STRING, 8, PropModeReplace,
                  reinterpret_cast<unsigned char*>(host), static_cast<int>(std::strlen(host)));
  XMapWindow(display, box);
  XLowerWindow(display, frame);
  XMapWindow(display, frame);
  XSync(display, False);
  return {frame, box};
}

// Waits for what another thread of the program does to the server, a few seconds at most.
bool EventuallyHolds(Display* display, const std::function<bool()>& condition) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (std::chrono::steady_clock::now() < end) {
    XSync(display, False);
    if (condition()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return condition();
}

bool DirectlyBelow(Display* display, Window lower, Window upper) {
  const std::vector<Window> order = StackingOrder(display);
  const auto at = std::find(order.begin(), order.end(), upper);
  return at != order.begin() && at != order.end() && *(at - 1) == lower;
}

Window Focus(Display* display) {
  Window focus = 0;
  int revert = 0;
  XGetInputFocus(display, &focus, &revert);
  return focus;
}

TEST_F(X11Layer, AfterTheYieldEachBoxOfThisProcessStaysDirectlyAboveTheSaverAndGetsTheFocus) {
  const WindowHandle saver = layer_.CreateSaverWindow(true, 0, 0, Recorder());
  DrainUntil([] { return true; });
  layer_.YieldToDialog(saver);
  const ManagedBox box = ShowBoxAtTheBottom(other_, getpid());
  EXPECT_TRUE(EventuallyHolds(other_, [&] { return DirectlyBelow(other_, saver, box.frame); }));
  // No window manager here: the box is given the focus itself.
  EXPECT_TRUE(EventuallyHolds(other_, [&] { return Focus(other_) == box.box; }));

  // Another program's window is no box of ours: the sky does not follow it. A manager then
  // restacks the box's frame; the sky follows the box.
  ShowBoxAtTheBottom(other_, getpid() + 1);
  XLowerWindow(other_, box.frame);
  EXPECT_TRUE(EventuallyHolds(other_, [&] { return DirectlyBelow(other_, saver, box.frame); }));

  // The next box, once this one is answered, is looked after as well.
  XDestroyWindow(other_, box.frame);
  const ManagedBox next = ShowBoxAtTheBottom(other_, getpid());
  EXPECT_TRUE(EventuallyHolds(other_, [&] { return DirectlyBelow(other_, saver, next.frame); }));
  EXPECT_TRUE(EventuallyHolds(other_, [&] { return Focus(other_) == next.box; }));
}

TEST_F(X11Layer, AManagerIsAskedToActivateTheBoxWithTheTimeOfTheUsersLastInputFirst) {
  // A window manager that offers _NET_ACTIVE_WINDOW, played by a connection of its own.
  Display* manager = XOpenDisplay(nullptr);
  ASSERT_NE(manager, nullptr);
  const Window root = DefaultRootWindow(manager);
  const Window check = XCreateSimpleWindow(manager, root, -1, -1, 1, 1, 0, 0, 0);
  const Atom checkAtom = XInternAtom(manager, "_NET_SUPPORTING_WM_CHECK", False);
  const Atom supportedAtom = XInternAtom(manager, "_NET_SUPPORTED", False);
  Atom activeWindow = XInternAtom(manager, "_NET_ACTIVE_WINDOW", False);
  for (Window on : {root, check}) {
    XChangeProperty(manager, on, checkAtom, XA_WINDOW, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&check), 1);
  }
  XChangeProperty(manager, root, supportedAtom, XA_ATOM, 32, PropModeReplace,
                  reinterpret_cast<unsigned char*>(&activeWindow), 1);
  XSelectInput(manager, root, SubstructureNotifyMask);
  XSync(manager, False);

  const WindowHandle saver = layer_.CreateSaverWindow(true, 0, 0, Recorder());
  DrainUntil([] { return true; });
  XEvent key{};
  key.xkey.type = KeyPress;
  key.xkey.keycode = 38;
  key.xkey.time = 123456;  // the user's key press that brings the box
  Send(saver, key);
  DrainUntil([&] { return ReceivedKind(Msg::KeyDown); });
  layer_.YieldToDialog(saver);
  const ManagedBox box = ShowBoxAtTheBottom(other_, getpid());

  std::optional<XClientMessageEvent> request;
  EventuallyHolds(manager, [&] {
    XEvent event;
    while (!request && XCheckTypedEvent(manager, ClientMessage, &event)) {
      if (event.xclient.message_type == activeWindow) request = event.xclient;
    }
    return request.has_value();
  });
  ASSERT_TRUE(request) << "no _NET_ACTIVE_WINDOW request";
  EXPECT_EQ(request->window, box.box);
  EXPECT_EQ(request->data.l[0], 1) << "asked as an application";
  EXPECT_EQ(request->data.l[1], 123456);
  // This manager never acts on it: the box takes the focus itself after a while.
  EXPECT_TRUE(EventuallyHolds(other_, [&] { return Focus(other_) == box.box; }));

  XDeleteProperty(manager, root, checkAtom);
  XDeleteProperty(manager, root, supportedAtom);
  XCloseDisplay(manager);
}

TEST_F(X11Layer, PreviewFillsItsParentAndFollowsItUntilItGoes) {
  const Window parent = OtherWindow(300, 200, true);
  const WindowHandle child = layer_.CreateSaverWindow(false, parent, 0, Recorder());
  ASSERT_NE(child, 0u);
  EXPECT_TRUE(Received(child, Msg::Size, 0, MakeLParam(300, 200)));
  Window root, xparent, *children = nullptr;
  unsigned int count = 0;
  XQueryTree(other_, child, &root, &xparent, &children, &count);
  if (children) XFree(children);
  EXPECT_EQ(xparent, parent);
  EXPECT_TRUE(layer_.IsWindowVisible(parent));

  XResizeWindow(other_, parent, 400, 250);
  EXPECT_TRUE(DrainUntil([&] { return Received(child, Msg::Size, 0, MakeLParam(400, 250)); }));

  XUnmapWindow(other_, parent);
  EXPECT_TRUE(DrainUntil([&] { return !layer_.IsWindowVisible(parent); }));
  EXPECT_TRUE(layer_.IsWindow(parent));
  XMapWindow(other_, parent);
  EXPECT_TRUE(DrainUntil([&] { return layer_.IsWindowVisible(parent); }));

  XDestroyWindow(other_, parent);
  EXPECT_TRUE(DrainUntil([&] { return !layer_.IsWindow(parent); }));
  EXPECT_TRUE(DrainUntil([&] { return !layer_.IsWindow(child); }));
  EXPECT_TRUE(Received(child, Msg::Destroy, 0, 0)) << "the procedure hears of its end";
}

// Another client's view of a daemon's run: nothing taken from the keyboard, the pointer or the
// server's blanking, and clicks still free for whoever listens below.
void ExpectNothingTaken(Display* other, Window window) {
  EXPECT_EQ(XGrabKeyboard(other, DefaultRootWindow(other), False, GrabModeAsync, GrabModeAsync,
                          CurrentTime),
            GrabSuccess);
  EXPECT_EQ(XGrabPointer(other, DefaultRootWindow(other), False, ButtonPressMask, GrabModeAsync,
                         GrabModeAsync, None, None, CurrentTime),
            GrabSuccess);
  XUngrabKeyboard(other, CurrentTime);
  XUngrabPointer(other, CurrentTime);
  // Only one client may hear a window's clicks: had the saver asked for them, this would fail.
  X11ErrorTrap trap(other);
  XSelectInput(other, window, ButtonPressMask | KeyPressMask);
  EXPECT_FALSE(trap.Failed()) << "the saver's window takes the clicks";
  XSelectInput(other, window, NoEventMask);
  // The cursor over it is the one of the window below, never the saver's invisible one (1 x 1).
  XWarpPointer(other, None, window, 0, 0, 0, 0, 5, 5);
  XSync(other, False);
  XFixesCursorImage* cursor = XFixesGetCursorImage(other);
  ASSERT_NE(cursor, nullptr);
  EXPECT_FALSE(cursor->width == 1 && cursor->height == 1) << "the cursor is hidden over the saver";
  XFree(cursor);
  int timeout = 0, interval = 0, prefer = 0, allow = 0;
  XGetScreenSaver(other, &timeout, &interval, &prefer, &allow);
  EXPECT_EQ(timeout, 300) << "the server's blanking was touched";
}

TEST_F(X11Layer, HackWindowFillsTheDaemonsWindowInItsOwnVisualAndTakesNothing) {
  XSetScreenSaver(other_, 300, 60, PreferBlanking, AllowExposures);
  const Window parent = OtherWindow(300, 200, true);
  // A visual other than the parent's, as the pixel format may choose.
  XVisualInfo wanted{};
  wanted.screen = DefaultScreen(other_);
  wanted.depth = 24;
  int count = 0;
  XVisualInfo* visuals =
      XGetVisualInfo(other_, VisualScreenMask | VisualDepthMask, &wanted, &count);
  ASSERT_NE(visuals, nullptr);
  const VisualID defaultVisual = XVisualIDFromVisual(DefaultVisual(other_, DefaultScreen(other_)));
  VisualID chosen = 0;
  for (int i = 0; i < count && !chosen; ++i) {
    if (visuals[i].visualid != defaultVisual && visuals[i].c_class == TrueColor)
      chosen = visuals[i].visualid;
  }
  XFree(visuals);
  ASSERT_NE(chosen, 0u) << "Xvfb offers one TrueColor visual only";

  const WindowHandle child = layer_.CreateHackWindow(parent, chosen, Recorder());
  ASSERT_NE(child, 0u);
  XSync(layer_.XDisplay(), False);
  ASSERT_GE(got_.size(), 2u);
  EXPECT_EQ(got_[0].message, Msg::Create);
  EXPECT_TRUE(Received(child, Msg::Size, 0, MakeLParam(300, 200)));
  XWindowAttributes attributes;
  ASSERT_TRUE(XGetWindowAttributes(other_, child, &attributes));
  EXPECT_EQ(XVisualIDFromVisual(attributes.visual), chosen);
  EXPECT_EQ((std::vector<int>{attributes.x, attributes.y, attributes.width, attributes.height}),
            (std::vector<int>{0, 0, 300, 200}));
  Window root, xparent, *children = nullptr;
  unsigned int childCount = 0;
  XQueryTree(other_, child, &root, &xparent, &children, &childCount);
  if (children) XFree(children);
  EXPECT_EQ(xparent, parent);
  EXPECT_TRUE(DrainUntil([&] { return layer_.IsWindowVisible(child); }));
  ExpectNothingTaken(other_, child);

  XResizeWindow(other_, parent, 400, 250);
  EXPECT_TRUE(DrainUntil([&] { return Received(child, Msg::Size, 0, MakeLParam(400, 250)); }));
  XDestroyWindow(other_, parent);
  EXPECT_TRUE(DrainUntil([&] { return !layer_.IsWindow(child); }));
  EXPECT_TRUE(Received(child, Msg::Destroy, 0, 0));
  XSetScreenSaver(other_, 0, 0, DefaultBlanking, DefaultExposures);
  XSync(other_, False);
}

TEST_F(X11Layer, HackWindowOnTheRootCoversTheScreenBelowEveryOtherWindow) {
  XSetScreenSaver(other_, 300, 60, PreferBlanking, AllowExposures);
  const Window above = OtherWindow(100, 100, true);
  const WindowHandle root = layer_.GetRootWindow();
  EXPECT_EQ(root, DefaultRootWindow(other_));
  const WindowHandle child = layer_.CreateHackWindow(root, 0, Recorder());
  ASSERT_NE(child, 0u);
  XSync(layer_.XDisplay(), False);
  const ScreenSize screen = layer_.GetScreenSize();
  EXPECT_TRUE(Received(child, Msg::Size, 0, MakeLParam(screen.width, screen.height)));
  XWindowAttributes attributes;
  ASSERT_TRUE(XGetWindowAttributes(other_, child, &attributes));
  EXPECT_EQ((std::vector<int>{attributes.x, attributes.y, attributes.width, attributes.height}),
            (std::vector<int>{0, 0, screen.width, screen.height}));
  EXPECT_TRUE(attributes.override_redirect) << "no window manager frame";
  EXPECT_EQ(attributes.map_state, IsViewable);

  // The root's children, bottom first: the sky comes before the other program's window.
  Window rootReturn, parentReturn, *children = nullptr;
  unsigned int count = 0;
  XQueryTree(other_, root, &rootReturn, &parentReturn, &children, &count);
  const std::vector<Window> stack(children, children + count);
  if (children) XFree(children);
  const auto skyAt = std::find(stack.begin(), stack.end(), child);
  const auto otherAt = std::find(stack.begin(), stack.end(), above);
  ASSERT_NE(skyAt, stack.end());
  ASSERT_NE(otherAt, stack.end());
  EXPECT_LT(skyAt, otherAt) << "the sky is above another program's window";
  ExpectNothingTaken(other_, child);
  layer_.DestroyWindow(child);
  XSetScreenSaver(other_, 0, 0, DefaultBlanking, DefaultExposures);
  XSync(other_, False);
}

TEST_F(X11Layer, WindowsThatDoNotExistAreNoWindowsAndNoCrash) {
  const Window gone = OtherWindow(10, 10, true);
  XDestroyWindow(other_, gone);
  XSync(other_, False);
  for (WindowHandle id : {WindowHandle{0}, WindowHandle{gone}, WindowHandle{0x7ffffff}}) {
    EXPECT_FALSE(layer_.IsWindow(id)) << id;
    EXPECT_FALSE(layer_.IsWindowVisible(id)) << id;
  }
  EXPECT_EQ(layer_.CreateSaverWindow(false, gone, 0, Recorder()), 0u);
  EXPECT_TRUE(got_.empty());
}

// While a window is watched, the first request that finds it gone ends the process with status 0,
// inside a trap or not: the caller must not go on with what the request did not set. Errors about
// any other window, or about that one once the watch has ended, are only recorded. Each case runs
// in a process of its own.
struct LossCase {
  const char* name;
  bool watchedGoes;  // the watched window goes, else another one
  bool watchEnded;   // the watch has ended before the window goes
  bool trapped;      // the request that finds it gone runs inside a trap
  int status;        // 0: ended by the watch; 5: went on
};
void PrintTo(const LossCase& c, std::ostream* out) {
  *out << c.name;
}  // names the case in test lists

// Destroys one of two windows of another program while the watched one is watched (or once that
// has ended), then asks the server about it. Ends the process with 5 when it goes on.
[[noreturn]] void LoseAWindow(const LossCase& c) {
  Display* own = XOpenDisplay(nullptr);
  Display* other = XOpenDisplay(nullptr);
  if (!own || !other) std::exit(2);
  IgnoreXErrors();
  const Window watched =
      XCreateSimpleWindow(other, DefaultRootWindow(other), 0, 0, 10, 10, 0, 0, 0);
  const Window another =
      XCreateSimpleWindow(other, DefaultRootWindow(other), 0, 0, 10, 10, 0, 0, 0);
  const Window goes = c.watchedGoes ? watched : another;
  {
    X11WindowLossEndsProcess watch(c.watchEnded ? 0 : watched);
    XDestroyWindow(other, goes);
    XSync(other, False);
    std::optional<X11ErrorTrap> trap;
    if (c.trapped) trap.emplace(own);
    Window root;
    int x = 0, y = 0;
    unsigned width = 0, height = 0, border = 0, depth = 0;
    const Status found = XGetGeometry(own, goes, &root, &x, &y, &width, &height, &border, &depth);
    if (found || (trap && !trap->Failed())) std::exit(6);  // the window did not go
  }
  std::exit(5);
}

// Traps nest: an error counts in every trap of its display that was alive when it came, and in no
// trap made after it or of another display.
TEST(X11ErrorTraps, EachTrapSeesTheErrorsOfItsOwnLifeAndDisplay) {
  Display* display = XOpenDisplay(nullptr);
  Display* another = XOpenDisplay(nullptr);
  ASSERT_TRUE(display && another);
  const Window gone = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
  XDestroyWindow(display, gone);
  XSync(display, False);
  const auto failRequest = [&] { XUnmapWindow(display, gone); };  // BadWindow, later
  {
    X11ErrorTrap outer(display);
    failRequest();
    {
      X11ErrorTrap inner(display);
      EXPECT_FALSE(inner.Failed()) << "an error of a request made before it";
    }
    EXPECT_TRUE(outer.Failed()) << "an inner trap lost the outer one's error";
  }
  {
    X11ErrorTrap outer(display);
    X11ErrorTrap elsewhere(another);
    {
      X11ErrorTrap inner(display);
      failRequest();
      EXPECT_TRUE(inner.Failed());
    }
    EXPECT_TRUE(outer.Failed()) << "the inner trap's error came in the outer one's life too";
    EXPECT_FALSE(elsewhere.Failed()) << "an error of another display's request";
  }
  {
    X11ErrorTrap clean(display);
    EXPECT_FALSE(clean.Failed()) << "errors of traps that ended";
  }
  XCloseDisplay(another);
  XCloseDisplay(display);
}

class X11WindowLoss : public ::testing::TestWithParam<LossCase> {};

TEST_P(X11WindowLoss, EndsTheProcessOnlyWhileThatWindowIsWatched) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");  // a fresh process: no X connection shared
  EXPECT_EXIT(LoseAWindow(GetParam()), ::testing::ExitedWithCode(GetParam().status), "");
}

INSTANTIATE_TEST_SUITE_P(Cases, X11WindowLoss,
                         ::testing::Values(LossCase{"Watched", true, false, false, 0},
                                           LossCase{"WatchedInATrap", true, false, true, 0},
                                           LossCase{"Another", false, false, false, 5},
                                           LossCase{"AnotherInATrap", false, false, true, 5},
                                           LossCase{"WatchedOnceTheWatchEnded", true, true, false,
                                                    5}),
                         [](const auto& info) { return info.param.name; });

TEST_F(X11Layer, TestWindowHasItsTitleAndPlaceAndClosesOnRequest) {
  const WindowHandle window =
      layer_.CreateTestWindow("Screensaver Preview Test", 480, 300, 320, 200);
  ASSERT_NE(window, 0u);
  EXPECT_FALSE(layer_.IsWindowVisible(window)) << "not shown until asked";
  layer_.ShowWindow(window);
  EXPECT_TRUE(DrainUntil([&] { return layer_.IsWindowVisible(window); }));

  char* name = nullptr;
  ASSERT_TRUE(XFetchName(other_, window, &name));
  EXPECT_STREQ(name, "Screensaver Preview Test");
  XFree(name);
  XWindowAttributes attributes;
  ASSERT_TRUE(XGetWindowAttributes(other_, window, &attributes));
  EXPECT_EQ((std::vector<int>{attributes.x, attributes.y, attributes.width, attributes.height}),
            (std::vector<int>{480, 300, 320, 200}));
  const Atom motif = XInternAtom(other_, "_MOTIF_WM_HINTS", False);
  Atom type = 0;
  int format = 0;
  unsigned long items = 0, after = 0;
  unsigned char* data = nullptr;
  ASSERT_EQ(XGetWindowProperty(other_, window, motif, 0, 5, False, motif, &type, &format, &items,
                               &after, &data),
            Success);
  ASSERT_EQ(items, 5u);
  const long* hints = reinterpret_cast<const long*>(data);
  EXPECT_EQ(hints[1], 4) << "moving only: no close, minimise or maximise";
  EXPECT_EQ(hints[2], 2 | 8) << "border and title bar only";
  XFree(data);

  XEvent close{};
  close.xclient.type = ClientMessage;
  close.xclient.message_type = XInternAtom(other_, "WM_PROTOCOLS", False);
  close.xclient.format = 32;
  close.xclient.data.l[0] = static_cast<long>(XInternAtom(other_, "WM_DELETE_WINDOW", False));
  Send(window, close);
  EXPECT_TRUE(DrainUntil([&] { return !layer_.IsWindow(window); }));
}

TEST_F(X11Layer, PreviewInTheTestWindowFollowsItsSize) {
  const WindowHandle test = layer_.CreateTestWindow("Screensaver Preview Test", 0, 0, 320, 200);
  layer_.ShowWindow(test);
  const WindowHandle child = layer_.CreateSaverWindow(false, test, 0, Recorder());
  ASSERT_NE(child, 0u);
  EXPECT_TRUE(Received(child, Msg::Size, 0, MakeLParam(320, 200)));
  XResizeWindow(other_, test, 360, 240);
  EXPECT_TRUE(DrainUntil([&] { return Received(child, Msg::Size, 0, MakeLParam(360, 240)); }));
}

TEST_F(X11Layer, DestroyingTellsTheProcedureAndDropsItsQueuedMessages) {
  const WindowHandle window = layer_.CreateSaverWindow(true, 0, 0, Recorder());
  got_.clear();
  layer_.DestroyWindow(window);
  std::vector<Msg> kinds;
  for (const WindowMessage& m : got_) kinds.push_back(m.message);
  EXPECT_EQ(kinds, (std::vector<Msg>{Msg::Destroy, Msg::NcDestroy}));
  EXPECT_FALSE(layer_.IsWindow(window));
  got_.clear();
  DrainUntil([] { return true; });
  EXPECT_TRUE(got_.empty()) << "the pointer position queued for it is gone with it";
}

// The colour map made for each saver window goes with the window, however it goes.
TEST_F(X11Layer, TheColourMapOfASaverWindowIsFreedWithIt) {
  auto colormapOf = [&](WindowHandle window) {
    XWindowAttributes attributes;
    return XGetWindowAttributes(other_, window, &attributes) ? attributes.colormap : Colormap{0};
  };
  auto exists = [&](Colormap colormap) {
    XSync(layer_.XDisplay(), False);
    X11ErrorTrap trap(other_);
    XColor colour{};
    XQueryColor(other_, colormap, &colour);
    return !trap.Failed();
  };
  // Destroyed by the program.
  WindowHandle window = layer_.CreateSaverWindow(true, 0, 0, Recorder());
  Colormap colormap = colormapOf(window);
  ASSERT_TRUE(colormap && exists(colormap));
  layer_.DestroyWindow(window);
  EXPECT_FALSE(exists(colormap));
  // Destroyed with its parent by another program.
  const Window parent = OtherWindow(60, 60, true);
  window = layer_.CreateSaverWindow(false, parent, 0, Recorder());
  colormap = colormapOf(window);
  ASSERT_TRUE(colormap && exists(colormap));
  XDestroyWindow(other_, parent);
  EXPECT_TRUE(DrainUntil([&] { return !layer_.IsWindow(window); }));
  EXPECT_FALSE(exists(colormap));
  // Destroyed by its own procedure while being made.
  colormap = 0;
  EXPECT_EQ(layer_.CreateSaverWindow(true, 0, 0,
                                     [&](const WindowMessage& m) {
                                       if (m.message != Msg::Create) return;
                                       colormap = colormapOf(m.window);
                                       layer_.DestroyWindow(m.window);
                                     }),
            0u);
  ASSERT_NE(colormap, 0u);
  EXPECT_FALSE(exists(colormap));
}

TEST_F(X11Layer, PreviewInTheTestWindowKeepsWhatTheTestWindowHears) {
  const WindowHandle test = layer_.CreateTestWindow("Screensaver Preview Test", 0, 0, 320, 200);
  ASSERT_NE(layer_.CreateSaverWindow(false, test, 0, Recorder()), 0u);
  XWindowAttributes attributes;
  ASSERT_TRUE(XGetWindowAttributes(layer_.XDisplay(), test, &attributes));
  EXPECT_EQ(attributes.your_event_mask & (ExposureMask | StructureNotifyMask),
            ExposureMask | StructureNotifyMask);
}

TEST_F(X11Layer, WaitingEndsWhenAMessageComes) {
  const Window parent = OtherWindow(100, 100, true);
  const WindowHandle child = layer_.CreateSaverWindow(false, parent, 0, Recorder());
  ASSERT_NE(child, 0u);
  DrainUntil([] { return true; });
  using Clock = std::chrono::steady_clock;
  auto waited = [&](std::int64_t timeoutMs, WindowHandle only = 0) {
    const auto start = Clock::now();
    layer_.WaitForMessage(timeoutMs, only);
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
  };
  layer_.PostMessage(child, Msg::Paint);
  EXPECT_LT(waited(20'000), 10'000) << "a posted message is there already";
  ASSERT_TRUE(layer_.PeekMessage());

  // Another program changes the parent: its event wakes the wait, for the parent alone too.
  XResizeWindow(other_, parent, 120, 90);
  XSync(other_, False);
  EXPECT_LT(waited(20'000), 10'000);
  XUnmapWindow(other_, parent);
  XSync(other_, False);
  EXPECT_LT(waited(20'000, parent), 10'000);
}

TEST_F(X11Layer, TheServersBlankingIsHeldOffForAFullScreenRunAndGivenBack) {
  XSetScreenSaver(other_, 300, 60, PreferBlanking, AllowExposures);
  XSync(other_, False);
  auto timeout = [&] {
    int t = 0, interval = 0, prefer = 0, allow = 0;
    XGetScreenSaver(other_, &t, &interval, &prefer, &allow);
    return t;
  };
  // Closed by the program.
  WindowHandle window = layer_.CreateSaverWindow(true, 0, 0, Recorder());
  EXPECT_EQ(timeout(), 0);
  layer_.DestroyWindow(window);
  EXPECT_EQ(timeout(), 300);
  // Destroyed from outside.
  window = layer_.CreateSaverWindow(true, 0, 0, Recorder());
  EXPECT_EQ(timeout(), 0);
  XDestroyWindow(other_, window);
  EXPECT_TRUE(DrainUntil([&] { return !layer_.IsWindow(window); }));
  XSync(layer_.XDisplay(), False);
  EXPECT_EQ(timeout(), 300);
  // A timeout the user chose during the run is kept.
  window = layer_.CreateSaverWindow(true, 0, 0, Recorder());
  XSetScreenSaver(other_, 120, 60, PreferBlanking, AllowExposures);
  XSync(other_, False);
  layer_.DestroyWindow(window);
  EXPECT_EQ(timeout(), 120);
  // The program ends with the window still there.
  XSetScreenSaver(other_, 300, 60, PreferBlanking, AllowExposures);
  XSync(other_, False);
  {
    X11WindowSystem ending;
    ending.CreateSaverWindow(true, 0, 0, [](const WindowMessage&) {});
    EXPECT_EQ(timeout(), 0);
  }
  EXPECT_EQ(timeout(), 300);
  // Previews leave it alone.
  const Window parent = OtherWindow(50, 50, true);
  layer_.CreateSaverWindow(false, parent, 0, Recorder());
  EXPECT_EQ(timeout(), 300);
  XSetScreenSaver(other_, 0, 0, DefaultBlanking, DefaultExposures);
  XSync(other_, False);
}

TEST_F(X11Layer, MonitorsAreTheServersOrOneCoveringTheScreen) {
  const ScreenSize screen = layer_.GetScreenSize();
  std::vector<MonitorArea> monitors = layer_.GetMonitors();
  ASSERT_EQ(monitors.size(), 1u);
  EXPECT_EQ((std::vector<int>{monitors[0].x, monitors[0].y, monitors[0].width, monitors[0].height}),
            (std::vector<int>{0, 0, screen.width, screen.height}));
  EXPECT_TRUE(monitors[0].primary);

  // Two monitors side by side, the left one taking the screen's output, as `xrandr --setmonitor`.
  const Window root = DefaultRootWindow(other_);
  XRRScreenResources* resources = XRRGetScreenResources(other_, root);
  ASSERT_TRUE(resources && resources->noutput > 0);
  const int half = screen.width / 2;
  const Atom names[2] = {XInternAtom(other_, "aerolume-left", False),
                         XInternAtom(other_, "aerolume-right", False)};
  for (int i = 0; i < 2; ++i) {
    XRRMonitorInfo* monitor = XRRAllocateMonitor(other_, i == 0 ? 1 : 0);
    monitor->name = names[i];
    monitor->x = i * half;
    monitor->width = half;
    monitor->height = screen.height;
    monitor->mwidth = 300;
    monitor->mheight = 200;
    if (i == 0) monitor->outputs[0] = resources->outputs[0];
    XRRSetMonitor(other_, root, monitor);
    XRRFreeMonitors(monitor);
  }
  XRRFreeScreenResources(resources);
  XSync(other_, False);

  monitors = layer_.GetMonitors();
  for (const Atom name : names) XRRDeleteMonitor(other_, root, name);
  XSync(other_, False);
  ASSERT_EQ(monitors.size(), 2u);
  std::sort(monitors.begin(), monitors.end(),
            [](const auto& a, const auto& b) { return a.x < b.x; });
  EXPECT_EQ((std::vector<int>{monitors[1].x, monitors[1].width, monitors[1].height}),
            (std::vector<int>{half, half, screen.height}));
  EXPECT_EQ(monitors[0].primary + monitors[1].primary, 1) << "exactly one primary";
}

// The monitor's power level read through the injected reading, as DPMS would give it.
TEST_F(X11Layer, MonitorPowerChangesReachEveryWindowWithASky) {
  PowerLevel level = PowerLevel::On;
  X11WindowSystem layer([&] { return std::optional<PowerLevel>(level); });
  std::vector<WindowMessage> got;
  const Window parent = OtherWindow(100, 100, true);
  const WindowHandle child =
      layer.CreateSaverWindow(false, parent, 0, [&](const WindowMessage& m) { got.push_back(m); });
  ASSERT_NE(child, 0u);
  auto drainFor = [&](Msg message, std::int64_t lParam) {
    for (int round = 0; round < 200; ++round) {
      while (auto m = layer.PeekMessage()) {
        if (m->message == message && m->lParam == lParam) return true;
        if (m->message == Msg::SysCommand || m->message == Msg::Paint)
          return false;  // another change
      }
      layer.WaitForMessage(50);
    }
    return false;
  };
  // The first reading (no change yet), and the exposure of the newly shown child, which would
  // look like the paint of a monitor coming back.
  EXPECT_TRUE(drainFor(Msg::Paint, 0));
  struct Step {
    PowerLevel level;
    Msg message;
    std::int64_t lParam;
  } steps[] = {
      {PowerLevel::Standby, Msg::SysCommand, 1}, {PowerLevel::On, Msg::Paint, 0},
      {PowerLevel::Suspend, Msg::SysCommand, 2}, {PowerLevel::On, Msg::Paint, 0},
      {PowerLevel::Off, Msg::SysCommand, 2},     {PowerLevel::On, Msg::Paint, 0},
  };
  for (const Step& step : steps) {
    level = step.level;
    EXPECT_TRUE(drainFor(step.message, step.lParam))
        << "after level " << static_cast<int>(step.level);
  }
}

TEST(X11WithoutDisplay, NeverOpensOneUnlessAsked) {
  const char* saved = std::getenv("DISPLAY");
  const std::string display = saved ? saved : "";
  setenv("DISPLAY", ":4095", 1);  // no server there
  {
    X11WindowSystem layer;
    EXPECT_FALSE(layer.PeekMessage());
    EXPECT_EQ(layer.XDisplay(), nullptr);
    EXPECT_FALSE(layer.IsWindow(42));
    EXPECT_EQ(layer.CreateSaverWindow(true, 0, 0, [](const WindowMessage&) {}), 0u);
    EXPECT_EQ(layer.CreateTestWindow("x", 0, 0, 10, 10), 0u);
  }
  setenv("DISPLAY", display.c_str(), 1);
}

TEST(MonitorPower, LevelChangesBecomeTheSystemCommandOrARepaint) {
  struct Case {
    std::optional<PowerLevel> previous;
    PowerLevel now;
    PowerChange change;
  };
  const Case cases[] = {
      {std::nullopt, PowerLevel::Off, PowerChange::Unchanged},  // the first reading is no change
      {PowerLevel::On, PowerLevel::On, PowerChange::Unchanged},
      {PowerLevel::On, PowerLevel::Standby, PowerChange::LowPower},
      {PowerLevel::On, PowerLevel::Suspend, PowerChange::Off},
      {PowerLevel::Standby, PowerLevel::Off, PowerChange::Off},
      {PowerLevel::Off, PowerLevel::Off, PowerChange::Unchanged},
      {PowerLevel::Off, PowerLevel::On, PowerChange::BackOn},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PowerTransition(c.previous, c.now), c.change) << static_cast<int>(c.now);
  }
}

}  // namespace
}  // namespace aerolume::platform
