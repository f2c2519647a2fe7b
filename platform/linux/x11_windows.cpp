// Making, finding and destroying windows: the saver windows, the test window, and what is known of
// windows of other programs (a preview's parent).
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <optional>

#include "platform/linux/monotonic_clock.h"
#include "platform/linux/x11_error_trap.h"
#include "platform/linux/x11_window_system.h"

namespace aerolume::platform {
namespace {

// How long a foreign window's state is trusted without asking the server; events about it
// (unmap, destroy, map) make us ask at once.
constexpr std::int64_t kForeignRecheckMs = 50;

// Motif window-manager hints, the one way to ask for a title bar without system buttons.
struct MotifHints {
  unsigned long flags, functions, decorations;
  long inputMode;
  unsigned long status;
};
constexpr unsigned long kMwmHintsFunctions = 1, kMwmHintsDecorations = 2;
constexpr unsigned long kMwmFuncMove = 4;
constexpr unsigned long kMwmDecorBorder = 2, kMwmDecorTitle = 8;

constexpr long kSaverEventMask = KeyPressMask | ButtonPressMask | PointerMotionMask | ExposureMask |
                                 StructureNotifyMask | FocusChangeMask;
constexpr long kTestWindowEventMask = StructureNotifyMask | ExposureMask;
// A daemon's window hears its own keys and clicks (a locker grabs them); the sky only follows it.
constexpr long kHackEventMask = ExposureMask | StructureNotifyMask;

// Where a saver window goes, and its size.
struct SaverPlace {
  ::Window root = 0;
  ::Window parent = 0;
  int width = 0, height = 0;
  // A top-level window of ours is never managed: the full-screen saver, and a daemon's picture
  // in place of the root window's.
  bool topLevel = false;
};

// The full-screen saver covers the root window; any other fills its parent, which must exist.
std::optional<SaverPlace> PlaceSaverWindow(Display* display, int screen, bool fullScreen,
                                           WindowHandle parent) {
  const ::Window root = RootWindow(display, screen);
  SaverPlace place{root, root, DisplayWidth(display, screen), DisplayHeight(display, screen), true};
  if (fullScreen) return place;
  XWindowAttributes parentAttributes;
  X11ErrorTrap trap(display);
  if (!parent || !XGetWindowAttributes(display, parent, &parentAttributes) || trap.Failed())
    return std::nullopt;
  place.parent = parent;
  place.width = parentAttributes.width;
  place.height = parentAttributes.height;
  place.topLevel = place.parent == root;
  return place;
}

struct SaverVisual {
  Visual* visual;
  int depth;
};

// The visual GL chose (visualId), else the screen's default.
SaverVisual ChooseVisual(Display* display, int screen, std::uint64_t visualId) {
  SaverVisual chosen{DefaultVisual(display, screen), DefaultDepth(display, screen)};
  if (!visualId) return chosen;
  XVisualInfo wanted{};
  wanted.visualid = visualId;
  int count = 0;
  if (XVisualInfo* found = XGetVisualInfo(display, VisualIDMask, &wanted, &count)) {
    chosen = {found->visual, found->depth};
    XFree(found);
  }
  return chosen;
}

// The window itself, with a colormap of its own for the visual (set in colormap); 0, with nothing
// left behind, when the server refuses it.
::Window CreateXWindow(Display* display, const SaverPlace& place, const SaverVisual& visual,
                       long eventMask, unsigned long& colormap) {
  XSetWindowAttributes attributes{};
  attributes.colormap = XCreateColormap(display, place.root, visual.visual, AllocNone);
  attributes.border_pixel = 0;
  attributes.background_pixmap = None;  // the window paints nothing itself; frames cover it
  attributes.override_redirect = place.topLevel ? True : False;
  attributes.event_mask = eventMask;
  const unsigned long mask =
      CWColormap | CWBorderPixel | CWBackPixmap | CWOverrideRedirect | CWEventMask;
  ::Window window = 0;
  {
    X11ErrorTrap trap(display);
    window = XCreateWindow(display, place.parent, 0, 0, place.width > 0 ? place.width : 1,
                           place.height > 0 ? place.height : 1, 0, visual.depth, InputOutput,
                           visual.visual, mask, &attributes);
    if (trap.Failed()) window = 0;
  }
  if (!window) {
    XFreeColormap(display, attributes.colormap);
    return 0;
  }
  colormap = attributes.colormap;
  return window;
}

}  // namespace

WindowHandle X11WindowSystem::CreateSaverWindow(bool fullScreen, WindowHandle parent,
                                                std::uint64_t visualId, WindowProc proc) {
  return MakeSaverWindow(fullScreen ? SaverKind::FullScreen : SaverKind::Preview, parent, visualId,
                         std::move(proc));
}

WindowHandle X11WindowSystem::CreateHackWindow(WindowHandle target, std::uint64_t visualId,
                                               WindowProc proc) {
  return MakeSaverWindow(SaverKind::Hack, target, visualId, std::move(proc));
}

WindowHandle X11WindowSystem::GetRootWindow() {
  Display* display = XDisplay();
  return display ? RootWindow(display, XScreen()) : 0;
}

WindowHandle X11WindowSystem::MakeSaverWindow(SaverKind kind, WindowHandle parent,
                                              std::uint64_t visualId, WindowProc proc) {
  Display* display = XDisplay();
  if (!display) return 0;
  const bool fullScreen = kind == SaverKind::FullScreen;
  const int screen = XScreen();
  const std::optional<SaverPlace> place = PlaceSaverWindow(display, screen, fullScreen, parent);
  if (!place) return 0;
  const long eventMask = kind == SaverKind::Hack ? kHackEventMask : kSaverEventMask;
  unsigned long colormap = 0;
  const ::Window window =
      CreateXWindow(display, *place, ChooseVisual(display, screen, visualId), eventMask, colormap);
  if (!window) return 0;

  if (!fullScreen && !WatchParent(parent)) {
    XDestroyWindow(display, window);
    XFreeColormap(display, colormap);
    return 0;
  }
  if (fullScreen) HideCursor(window);

  OwnWindow& own = own_[window];
  own.proc = std::move(proc);
  own.fullScreen = fullScreen;
  own.parent = fullScreen ? 0 : parent;
  own.width = place->width;
  own.height = place->height;
  own.eventMask = eventMask;
  own.colormap = colormap;
  if (!AnnounceCreation(window, place->width, place->height)) return 0;

  if (fullScreen) {
    ShowFullScreen(window);
  } else {
    ShowInside(window, place->topLevel);
  }
  return window;
}

bool X11WindowSystem::AnnounceCreation(WindowHandle window, int width, int height) {
  own_[window].proc({window, Msg::Create, 0, 0});
  if (!own_.count(window)) return false;  // destroyed while being created
  own_[window].proc({window, Msg::Size, 0, MakeLParam(width, height)});
  return own_.count(window) != 0;
}

void X11WindowSystem::ShowFullScreen(WindowHandle window) {
  XMapRaised(display_, window);
  XSync(display_, False);
  GrabInput(window);
  SuspendBlanking();
  // The pointer's place when the window appears is the first position reported to it, so that
  // the movement rule measures from where the pointer was.
  ::Window rootReturn, childReturn;
  int rootX = 0, rootY = 0, x = 0, y = 0;
  unsigned int buttons = 0;
  if (XQueryPointer(display_, window, &rootReturn, &childReturn, &rootX, &rootY, &x, &y,
                    &buttons)) {
    posted_.push_back({window, Msg::MouseMove, 0, MakeLParam(x, y)});
  }
}

void X11WindowSystem::ShowInside(WindowHandle window, bool topLevel) {
  // On the root window the sky takes the place of the desktop's background, below every window.
  if (topLevel) XLowerWindow(display_, window);
  XMapWindow(display_, window);
  XFlush(display_);
}

bool X11WindowSystem::WatchParent(WindowHandle parent) {
  // A preview follows its parent's size and learns at once when it is hidden or destroyed. The
  // mask is this program's own on that window: for the program's test window it adds to what the
  // window already hears instead of replacing it.
  long mask = StructureNotifyMask;
  auto own = own_.find(parent);
  if (own != own_.end()) mask |= own->second.eventMask;
  X11ErrorTrap trap(display_);
  XSelectInput(display_, parent, mask);
  if (trap.Failed()) return false;
  if (own != own_.end()) {
    own->second.eventMask = mask;
  } else {
    foreign_[parent] = ForeignWindow{.watched = true};
  }
  return true;
}

WindowHandle X11WindowSystem::CreateTestWindow(const std::string& title, int x, int y, int width,
                                               int height) {
  Display* display = XDisplay();
  if (!display) return 0;
  const int screen = XScreen();
  const ::Window window = XCreateSimpleWindow(
      display, RootWindow(display, screen), x, y, width > 0 ? width : 1, height > 0 ? height : 1, 0,
      BlackPixel(display, screen), BlackPixel(display, screen));
  XStoreName(display, window, title.c_str());
  XSizeHints hints{};
  hints.flags = USPosition | USSize;
  hints.x = x;
  hints.y = y;
  hints.width = width;
  hints.height = height;
  XSetWMNormalHints(display, window, &hints);
  MotifHints motif{kMwmHintsFunctions | kMwmHintsDecorations, kMwmFuncMove,
                   kMwmDecorBorder | kMwmDecorTitle, 0, 0};
  const Atom motifAtom = XInternAtom(display, "_MOTIF_WM_HINTS", False);
  XChangeProperty(display, window, motifAtom, motifAtom, 32, PropModeReplace,
                  reinterpret_cast<unsigned char*>(&motif), 5);
  Atom protocols[] = {deleteWindowAtom_};
  XSetWMProtocols(display, window, protocols, 1);
  XSelectInput(display, window, kTestWindowEventMask);
  OwnWindow& own = own_[window];
  own = OwnWindow{};
  own.width = width;
  own.height = height;
  own.eventMask = kTestWindowEventMask;
  return window;
}

void X11WindowSystem::ShowWindow(WindowHandle window) {
  if (!display_ || !own_.count(window)) return;
  XMapWindow(display_, window);
  XFlush(display_);
}

void X11WindowSystem::QueryForeign(WindowHandle window, ForeignWindow& known) {
  XWindowAttributes attributes;
  X11ErrorTrap trap(display_);
  // From the first question on, hear at once when it is shown, hidden or destroyed.
  if (!known.watched) XSelectInput(display_, window, StructureNotifyMask);
  known.watched = true;
  const bool found = XGetWindowAttributes(display_, window, &attributes) != 0;
  const bool failed = trap.Failed();
  known.exists = found && !failed;
  known.viewable = known.exists && attributes.map_state == IsViewable;
  known.checkedAtMs = MonotonicMs();
}

bool X11WindowSystem::IsWindow(WindowHandle window) {
  if (!window) return false;
  if (own_.count(window)) return true;
  if (!XDisplay()) return false;
  ForeignWindow& known = foreign_[window];
  if (known.checkedAtMs < 0 || MonotonicMs() - known.checkedAtMs > kForeignRecheckMs) {
    QueryForeign(window, known);
  }
  return known.exists;
}

bool X11WindowSystem::LivesInsideAnotherWindow(WindowHandle window) const {
  const auto own = own_.find(window);
  return own != own_.end() && own->second.parent != 0;
}

bool X11WindowSystem::IsWindowVisible(WindowHandle window) {
  if (!IsWindow(window)) return false;
  if (auto own = own_.find(window); own != own_.end()) {
    return own->second.mapped && (!own->second.parent || IsWindowVisible(own->second.parent));
  }
  return foreign_[window].viewable;
}

void X11WindowSystem::DestroyWindow(WindowHandle window) {
  auto own = own_.find(window);
  if (own == own_.end() || !display_) return;
  WindowProc proc = own->second.proc;
  if (proc) proc({window, Msg::Destroy, 0, 0});
  if (!own_.count(window)) return;  // destroyed again from inside its procedure
  XDestroyWindow(display_, window);
  ForgetWindow(window);
  XFlush(display_);
  if (proc) proc({window, Msg::NcDestroy, 0, 0});
}

void X11WindowSystem::ForgetWindow(WindowHandle window) {
  auto own = own_.find(window);
  if (own == own_.end()) return;
  const unsigned long colormap = own->second.colormap;
  own_.erase(own);
  std::erase_if(posted_, [window](const WindowMessage& m) { return m.window == window; });
  if (colormap) XFreeColormap(display_, colormap);
  if (boxKeeper_ && boxKeeper_->Saver() == window) boxKeeper_.reset();
  // The server's blanking comes back with the last full-screen window.
  const bool fullScreenLeft = std::any_of(
      own_.begin(), own_.end(), [](const auto& entry) { return entry.second.fullScreen; });
  if (!fullScreenLeft) RestoreBlanking();
}

}  // namespace aerolume::platform
