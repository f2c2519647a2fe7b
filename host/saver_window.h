// The saver window: one procedure for the full-screen saver and the preview child. The members of
// CTestScreensaver that make and run it are defined in saver_window.cpp; this header holds the
// process-wide records they keep and the mouse rule.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/window_system.h"
#include "render/viewport_layout.h"

namespace aerolume::host {

// A pointer position; -1, -1 until the first report.
struct MousePoint {
  int x = -1;
  int y = -1;
};

// The records the saver window keeps for the life of the process.
struct SaverWindowState {
  bool FullScreenMode = false;  // the window being made or running is the full-screen one
  bool DaemonRun = false;       // it draws for a screen-saver daemon: nothing is counted or saved
  bool CoversScreen = false;    // a daemon's run on the root window: one viewport per monitor
  MousePoint MouseStart;        // first pointer position reported to the full-screen window
  std::int64_t LastFrameTime = 0;  // clock reading of the last frame drawn, in milliseconds
  bool ClassRegistered = false;    // "TestScreensaverClass" has been registered
};

inline constexpr const char* kSaverClassName = "TestScreensaverClass";

// The mouse rule: the first report only sets the reference point (never reset afterwards); a
// later one ends the saver when it is more than 50 pixels from it on either axis.
bool MouseMoveEndsSaver(MousePoint& mouseStart, int x, int y);

// The parts of a full-screen window of width x height that the monitors show, one viewport area
// each; empty when one monitor shows the whole window (the window is then the one viewport).
std::vector<render::ViewportArea> MonitorViewports(
    const std::vector<platform::MonitorArea>& monitors, int width, int height);

}  // namespace aerolume::host
