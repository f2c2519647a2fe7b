// The saver's windows on X11: full-screen, preview child and test window on the program's own
// display connection, with X events translated into the message set of window_system.h.
//
// The display is opened on first use, so modes that never make a window (the password switch)
// run without one. The class is defined over several files, one topic each:
//   x11_window_system.cpp       the connection
//   x11_windows.cpp             making, finding and destroying windows
//   x11_events.cpp              the message queue: X events, posted messages, waiting
//   x11_input_grabs.cpp         keyboard, pointer and cursor of the full-screen window, and
//                               giving them to a message box (with x11_box_keeper.h)
//   x11_power_and_blanking.cpp  the monitor's power level, the server's own blanking
//   x11_monitors.cpp            the screen and its monitors
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/linux/x11_box_keeper.h"
#include "platform/monitor_power.h"
#include "platform/window_system.h"

typedef struct _XDisplay Display;
union _XEvent;

namespace aerolume::platform {

class X11WindowSystem final : public WindowSystem {
 public:
  // readPower replaces the DPMS reading of the monitor's power level (empty: DPMS).
  explicit X11WindowSystem(PowerReading readPower = {});
  ~X11WindowSystem() override;
  X11WindowSystem(const X11WindowSystem&) = delete;
  X11WindowSystem& operator=(const X11WindowSystem&) = delete;

  // The display connection, opened on the first call; null when no display can be opened.
  Display* XDisplay();
  // The default screen of that display (0 without one).
  int XScreen();
  // True for a window of this program made inside another window (a preview, a daemon's run):
  // whoever destroys that window destroys ours with it, at any moment.
  bool LivesInsideAnotherWindow(WindowHandle window) const;

  ScreenSize GetScreenSize() override;
  std::vector<MonitorArea> GetMonitors() override;
  WindowHandle CreateSaverWindow(bool fullScreen, WindowHandle parent, std::uint64_t visual,
                                 WindowProc proc) override;
  WindowHandle CreateHackWindow(WindowHandle target, std::uint64_t visual,
                                WindowProc proc) override;
  WindowHandle GetRootWindow() override;
  WindowHandle CreateTestWindow(const std::string& title, int x, int y, int width,
                                int height) override;
  void ShowWindow(WindowHandle window) override;
  bool IsWindow(WindowHandle window) override;
  bool IsWindowVisible(WindowHandle window) override;
  std::optional<WindowMessage> PeekMessage(WindowHandle only = 0) override;
  void WaitForMessage(std::int64_t timeoutMs, WindowHandle only = 0) override;
  void DispatchMessage(const WindowMessage& message) override;
  void PostMessage(WindowHandle window, Msg message, std::int64_t wParam = 0,
                   std::int64_t lParam = 0) override;
  void SendMessage(WindowHandle window, Msg message, std::int64_t wParam = 0,
                   std::int64_t lParam = 0) override;
  void DestroyWindow(WindowHandle window) override;
  WindowHandle FullScreenWindowHoldingInput() override;
  void YieldToDialog(WindowHandle window) override;

 private:
  // A window this program made.
  struct OwnWindow {
    WindowProc proc;  // empty for the test window
    bool fullScreen = false;
    WindowHandle parent = 0;     // the foreign parent of a preview
    int width = 0, height = 0;   // last size reported in Msg::Size
    bool mapped = false;         // as the server last reported it
    bool holdsInput = false;     // a full-screen window between its grabs and a yield
    long eventMask = 0;          // what this program selected on it
    unsigned long colormap = 0;  // made for it, freed with it
  };
  // What is known of a window of another program (a preview's parent).
  struct ForeignWindow {
    bool exists = false;
    bool viewable = false;
    std::int64_t checkedAtMs = -1;  // -1: ask the server again
    bool watched = false;           // its structure events are selected
  };
  // The server's blanking timeout as it was before a full-screen run set it to 0.
  struct SavedBlanking {
    int timeout = 0, interval = 0, preferBlanking = 0, allowExposures = 0;
  };

  // Windows (x11_windows.cpp).
  enum class SaverKind { FullScreen, Preview, Hack };
  WindowHandle MakeSaverWindow(SaverKind kind, WindowHandle parent, std::uint64_t visual,
                               WindowProc proc);
  // Sends a new saver window its Create and Size messages; false when its procedure destroyed it.
  bool AnnounceCreation(WindowHandle window, int width, int height);
  // Maps the full-screen window on top, takes the input and holds off the server's blanking.
  void ShowFullScreen(WindowHandle window);
  // Maps a window inside another (a preview's parent, a daemon's window or the root window).
  void ShowInside(WindowHandle window, bool topLevel);
  void QueryForeign(WindowHandle window, ForeignWindow& known);
  // Watches a preview's parent for its size, hiding and destruction, adding to what this program
  // already selects on it.
  bool WatchParent(WindowHandle parent);
  // Drops what is known of a window of the program once the server has destroyed it.
  void ForgetWindow(WindowHandle window);

  // Events (x11_events.cpp).
  std::optional<WindowMessage> Translate(_XEvent& event);
  std::optional<WindowMessage> TakePosted(WindowHandle only);
  bool HasPosted(WindowHandle only) const;
  bool HasQueuedEvent(WindowHandle only);

  // Input (x11_input_grabs.cpp).
  void GrabInput(unsigned long window);
  void HideCursor(unsigned long window);

  // Power and blanking (x11_power_and_blanking.cpp).
  bool WatchesPower() const;
  // Milliseconds until the monitor's power level is next read (only while WatchesPower).
  std::int64_t MsUntilPowerPoll() const;
  void PollMonitorPower();
  std::optional<PowerLevel> ReadDpms();
  void SuspendBlanking();
  void RestoreBlanking();

  Display* display_ = nullptr;
  bool openTried_ = false;
  std::map<WindowHandle, OwnWindow> own_;
  std::map<WindowHandle, ForeignWindow> foreign_;
  std::deque<WindowMessage> posted_;
  unsigned long invisibleCursor_ = 0;
  unsigned long deleteWindowAtom_ = 0;
  PowerReading readPower_;  // the injected reading; empty: DPMS
  bool dpmsUsable_ = false;
  std::optional<PowerLevel> lastPowerLevel_;  // empty before the first poll
  std::int64_t lastPowerPollMs_ = -1;
  std::optional<SavedBlanking> savedBlanking_;  // set while the server's blanking is held off
  // The X server time of the user's last key press, click or pointer move on a window of ours.
  std::uint32_t lastInputTime_ = 0;
  // Looks after message boxes above the full-screen window that yielded, until it goes.
  std::unique_ptr<X11BoxKeeper> boxKeeper_;
};

}  // namespace aerolume::platform
