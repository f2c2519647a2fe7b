// Windows, the message queue and the input that a saver window receives.
//
// Each platform's implementation translates its window system's events into this small message
// set (on Linux, platform/linux/x11_window_system.h: X events on the program's own display
// connection); a scripted fake drives the host in tests.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/system_services.h"

namespace aerolume::platform {

enum class Msg {
  Create,  // sent once while the window is being made, before it is first shown
  Destroy,
  Size,      // lParam: width in the low 16 bits, height in the high 16 bits
  Activate,  // wParam 0: the window lost the keyboard focus or was unmapped by someone else
  ActivateApp,
  NcActivate,
  Close,
  KeyDown,
  SysKeyDown,
  LButtonDown,
  RButtonDown,
  MButtonDown,
  MouseMove,  // lParam: x in the low 16 bits, y in the high 16 bits (signed)
  Paint,
  SysCommand,  // wParam kScMonitorPower: lParam 2 display off, 1 low power
  NcDestroy,
  Other,
};

inline constexpr std::int64_t kScMonitorPower = 0xF170;

struct WindowMessage {
  WindowHandle window = 0;
  Msg message = Msg::Other;
  std::int64_t wParam = 0;
  std::int64_t lParam = 0;
};

// Packs two 16-bit values the way size and mouse messages carry them.
constexpr std::int64_t MakeLParam(int low, int high) {
  return static_cast<std::int64_t>((static_cast<std::uint32_t>(high & 0xFFFF) << 16) |
                                   static_cast<std::uint32_t>(low & 0xFFFF));
}
constexpr int LowWord(std::int64_t v) { return static_cast<int>(v & 0xFFFF); }
constexpr int HighWord(std::int64_t v) { return static_cast<int>((v >> 16) & 0xFFFF); }
constexpr int SignedLowWord(std::int64_t v) { return static_cast<std::int16_t>(v & 0xFFFF); }
constexpr int SignedHighWord(std::int64_t v) {
  return static_cast<std::int16_t>((v >> 16) & 0xFFFF);
}

using WindowProc = std::function<void(const WindowMessage&)>;

struct ScreenSize {
  int width = 0;
  int height = 0;
};

// One monitor's part of the screen, in screen pixels from the top left corner.
struct MonitorArea {
  int x = 0, y = 0, width = 0, height = 0;
  bool primary = false;
};

class WindowSystem {
 public:
  virtual ~WindowSystem() = default;

  virtual ScreenSize GetScreenSize() = 0;
  // The monitors showing the screen, exactly one of them primary; one area covering the whole
  // screen when the server does not tell them apart.
  virtual std::vector<MonitorArea> GetMonitors() = 0;

  // A saver window: full screen (borderless, covering the screen, above other windows, taking
  // keyboard and pointer input, invisible cursor) or a child filling `parent` and following its
  // size. The procedure gets Msg::Create, then Msg::Size with the client size, before this
  // returns; a full-screen window then hears first of the pointer's place (Msg::MouseMove).
  // `visual` is the pixel format's choice of visual to create it with (on X11 the visual id; 0:
  // the default). Returns 0 when no window could be made.
  virtual WindowHandle CreateSaverWindow(bool fullScreen, WindowHandle parent, std::uint64_t visual,
                                         WindowProc proc) = 0;

  // A window drawing for a screen-saver daemon inside `target`, another program's window or the
  // root window: a child filling it and following its size, made with `visual` like a preview.
  // It selects no input, so keys and clicks go wherever they would go without it; it never grabs
  // the keyboard or pointer nor hides the cursor. A child of the root window is kept below every
  // other window, where the root window's own picture would be. The procedure gets Msg::Create,
  // then Msg::Size, before this returns. Returns 0 when no window could be made.
  virtual WindowHandle CreateHackWindow(WindowHandle target, std::uint64_t visual,
                                        WindowProc proc) = 0;

  // The root window of the display's screen; 0 when no display can be opened.
  virtual WindowHandle GetRootWindow() = 0;

  // A plain top-level window with a title bar and border, black background, not yet shown.
  virtual WindowHandle CreateTestWindow(const std::string& title, int x, int y, int width,
                                        int height) = 0;
  virtual void ShowWindow(WindowHandle window) = 0;

  virtual bool IsWindow(WindowHandle window) = 0;
  virtual bool IsWindowVisible(WindowHandle window) = 0;

  // Takes the next message without waiting: posted messages first, then pending X events. Loss of
  // the focus, or an unmap by someone else, comes as Msg::Activate with wParam 0 to a full-screen
  // window; the monitor going to sleep as Msg::SysCommand kScMonitorPower (lParam 1 low power,
  // 2 off) and its return as Msg::Paint. `only` limits it to one window's messages (0: any window
  // of the program).
  virtual std::optional<WindowMessage> PeekMessage(WindowHandle only = 0) = 0;
  // Waits until a message may be there for PeekMessage (with the same `only`) or timeoutMs have
  // passed, whichever comes first; returns at once when one is already waiting, and early when a
  // signal arrives (also one caught by CatchTerminationSignals just before the wait began). The
  // run loops sleep here between frames instead of spinning.
  virtual void WaitForMessage(std::int64_t timeoutMs, WindowHandle only = 0) = 0;
  // Hands a message to its window's procedure.
  virtual void DispatchMessage(const WindowMessage& message) = 0;
  // Queues a message for a window of the program; PeekMessage hands it out before X events.
  // Nothing when the window is gone.
  virtual void PostMessage(WindowHandle window, Msg message, std::int64_t wParam = 0,
                           std::int64_t lParam = 0) = 0;
  // Calls the window's procedure at once; nothing when the window is gone.
  virtual void SendMessage(WindowHandle window, Msg message, std::int64_t wParam = 0,
                           std::int64_t lParam = 0) = 0;
  // Destroys a window of the program; its procedure receives Msg::Destroy, then Msg::NcDestroy.
  virtual void DestroyWindow(WindowHandle window) = 0;

  // The full-screen window that is shown and holds the keyboard and pointer, or 0. A message box
  // shown while there is one could be neither seen nor answered without YieldToDialog first.
  virtual WindowHandle FullScreenWindowHoldingInput() = 0;
  // Lets a message box shown next be seen and answered above a full-screen window: the keyboard
  // and pointer are given up and the cursor shows again, and from then until the window goes each
  // box the program shows comes directly above the window, which stays above every other
  // program's window below the box, so that only the sky is behind it, and the box gets the
  // keyboard focus when it appears; with a window manager or without one. Nothing when the window
  // is gone or is not full screen.
  virtual void YieldToDialog(WindowHandle window) = 0;
};

}  // namespace aerolume::platform
